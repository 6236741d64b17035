#pragma once

#include <string>

#include "html/Rgba.h"

namespace kiv {

// The image as a PNG file, as small as it gets without changing what is seen (icons are written
// once and sent with every page): compressed at the highest level, in the fewest bytes a pixel
// (no alpha when all is opaque, grey, or a palette of at most 256 colours), fully transparent
// pixels all of one colour, and with no text chunks. Empty only when memory runs out.
std::string EncodePng(const Rgba& image);

// The image as a PNG file in one pass: four bytes a pixel, every row filtered by its left
// neighbour, zlib's default level. For a large picture written again and again (the page's icon
// sheet), where the smallest settings take about nine times as long for a few per cent.
std::string EncodePngQuickly(const Rgba& image);

}  // namespace kiv
