#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "html/Rgba.h"
#include "icons/IconLimits.h"

namespace kiv {

// Whether the bytes start like an ICO container (a favicon.ico).
bool LooksLikeIco(std::string_view bytes);

// The entry of an ICO container nearest to wantedSize (the smallest at or above it, else the
// largest; the deeper colours among equal sizes), decoded. An entry is a PNG or a
// device-independent bitmap: 32-bit with alpha, or 24, 8, 4 or 1 bits with the transparency mask.
// When the chosen entry is damaged the next best is taken (a few at most); why tells the
// first fault.
std::optional<Rgba> DecodeIco(std::string_view bytes, int wantedSize, std::string& why);

}  // namespace kiv
