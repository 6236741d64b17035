#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "html/Rgba.h"
#include "icons/IconLimits.h"

namespace kiv {

// PNG, GIF (its first frame), JPEG and BMP recognised by their first bytes, ICO containers (the
// entry nearest to wantedSize: the smallest at or above it, else the largest) and SVG (found by
// its "<svg" tag, drawn at wantedSize, scripts never run). Anything else, anything damaged or
// beyond the limits in IconLimits.h gives nothing and says why in one line.
std::optional<Rgba> DecodeIcon(std::string_view bytes, int wantedSize, std::string& why);

// The one step the fetcher and the bookmark reader take: the icon decoded, fitted into a square
// of the given side and written as PNG. An icon that is wholly clear at that size counts as none.
std::optional<std::string> IconPng(std::string_view bytes, int size, std::string& why);

// IconPng for the icons that files carry (bookmarks, start pages), which are often already
// stored at that side: a PNG of size×size that IsKeepablePng allows and that decodes is kept
// byte for byte, as writing it again takes far longer than reading the file it came in.
std::optional<std::string> IconPngKeepingFit(std::string_view bytes, int size, std::string& why);

}  // namespace kiv
