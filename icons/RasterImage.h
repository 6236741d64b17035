#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "html/Rgba.h"
#include "icons/IconLimits.h"

namespace kiv {

enum class RasterFormat { Png, Gif, Jpeg, Bmp };

// The format the first bytes announce, if it is one of the four.
std::optional<RasterFormat> RasterFormatOf(std::string_view bytes);

// A PNG, GIF (first frame), JPEG or BMP; refused before decoding when its declared size is
// beyond MaxIconSide. The bytes are within MaxIconBytes (DecodeIcon sees to it).
std::optional<Rgba> DecodeRaster(std::string_view bytes, std::string& why);

}  // namespace kiv
