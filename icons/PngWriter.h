#pragma once

#include <string>

#include "icons/Rgba.h"

namespace kiv {

// The image as a PNG file, compressed at the highest level (icons are written once and sent with
// every page), with no text chunks: only the pixels. Empty only when memory runs out.
std::string EncodePng(const Rgba& image);

}  // namespace kiv
