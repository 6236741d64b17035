#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "html/Rgba.h"

namespace kiv {

// The most bytes a kept icon of size×size may take: its pixels unpacked at eight bits for each of
// four channels, with a filter byte a row, and room for the chunks around them. A PNG larger than
// that carries more than its picture and is written again.
constexpr size_t MaxKeptPngBytes(int size) { return size_t(size) * (1 + 4 * size_t(size)) + 1024; }

// Whether the bytes are a PNG that can be stored as an icon of size×size as it is, without
// decoding and writing it again: a square of that side in its header, within MaxKeptPngBytes,
// every chunk whole with its checksum right, and nothing in it but the picture (IHDR first, then
// only PLTE, tRNS and IDAT, then IEND and nothing after). Text, colour profiles, animation and the
// like are not carried into a portal, so a PNG that holds them is written again without them.
bool IsKeepablePng(std::string_view bytes, int size);

// The pixels of a PNG that IsKeepablePng allows, decoded by libpng as the page's icon sheet
// decodes stored icons (its checks of the compressed data are stricter than stb_image's), or
// nothing when it does not decode.
std::optional<Rgba> KeepablePngPixels(std::string_view bytes, int size);

}  // namespace kiv
