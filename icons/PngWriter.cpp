/*
 * Encodes an RGBA image as a PNG held in a string. libpng writes through a callback that appends
 * to that string, and row pointers point straight into the image's pixels. Any libpng fault jumps
 * back to one place that frees its structs and gives an empty string.
 */
#include "icons/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace kiv {
namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The output is a string in memory, so there is nothing to flush.
void NoFlush(png_structp) {}

}  // namespace

std::string EncodePng(const Rgba& image) {
    std::string file;
    std::vector<png_bytep> rows(image.height);
    // Each row starts y×width×4 bytes in, so for width 16 row 2 starts at byte 128.
    for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(&image.pixels[size_t(y) * image.width * 4]);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failures, since info is only made when png was.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports its faults by jumping back here; nothing above holds a half-made state.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // file is the pointer AppendToString receives through png_get_io_ptr.
    png_set_write_fn(png, &file, AppendToString, NoFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

}  // namespace kiv
