#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "icons/Rgba.h"

namespace kiv {

// PNG, GIF (its first frame), JPEG and BMP recognised by their first bytes, ICO containers (the
// entry nearest to wantedSize: the smallest at or above it, else the largest) and SVG (found by
// its "<svg" tag, drawn at wantedSize, scripts never run). Anything else, anything damaged or
// beyond the limits in Rgba.h gives nothing and says why in one line.
std::optional<Rgba> DecodeIcon(std::string_view bytes, int wantedSize, std::string& why);

// The one step the fetcher and the bookmark reader take: the icon decoded, fitted into a square
// of the given side and written as PNG.
std::optional<std::string> IconPng(std::string_view bytes, int size, std::string& why);

}  // namespace kiv
