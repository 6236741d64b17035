#include "html/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <map>
#include <optional>
#include <vector>

namespace kiv {
namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// The pixels in one of PNG's colour types, rows top to bottom.
struct Layout {
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bytesPerPixel = 4;
    std::vector<uint8_t> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;  // as long as the last entry that is not opaque
};

std::string Write(const Layout& layout, int width, int height, int filters, int strategy, int level) {
    std::string file;
    std::vector<png_bytep> rows(height);
    const size_t stride = size_t(width) * layout.bytesPerPixel;
    for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(&layout.rows[y * stride]);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports its faults by jumping back here; nothing above holds a half-made state.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, AppendToString, NoFlush);
    png_set_compression_level(png, level);
    png_set_compression_mem_level(png, 9);
    png_set_compression_strategy(png, strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_IHDR(png, info, width, height, 8, layout.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
        if (!layout.paletteAlpha.empty())
            png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()), nullptr);
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// The same pixels with fewer bytes each, where no colour or transparency is lost by it: without
// alpha when all are opaque, grey when all are grey.
Layout Packed(const std::vector<uint8_t>& rgba, bool opaque, bool grey) {
    Layout layout;
    layout.colorType = grey ? (opaque ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_GRAY_ALPHA)
                            : (opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA);
    layout.bytesPerPixel = (grey ? 1 : 3) + (opaque ? 0 : 1);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        layout.rows.insert(layout.rows.end(), &rgba[i], &rgba[i] + (grey ? 1 : 3));
        if (!opaque) layout.rows.push_back(rgba[i + 3]);
    }
    return layout;
}

// An index into at most 256 colours, when the image has no more.
std::optional<Layout> Indexed(const std::vector<uint8_t>& rgba) {
    std::map<uint32_t, uint8_t> index;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint32_t key = uint32_t(rgba[i + 3]) << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2];
        if (index.emplace(key, 0).second && index.size() > 256) return std::nullopt;
    }
    // Colours with alpha first, so the tRNS chunk ends at the last of them.
    std::vector<uint32_t> colors;
    for (const auto& entry : index) colors.push_back(entry.first);
    std::stable_partition(colors.begin(), colors.end(), [](uint32_t key) { return key >> 24 != 255; });
    Layout layout;
    layout.colorType = PNG_COLOR_TYPE_PALETTE;
    layout.bytesPerPixel = 1;
    for (const uint32_t key : colors) {
        index[key] = uint8_t(layout.palette.size());
        layout.palette.push_back({png_byte(key >> 16), png_byte(key >> 8), png_byte(key)});
        if (key >> 24 != 255) layout.paletteAlpha.push_back(png_byte(key >> 24));
    }
    for (size_t i = 0; i < rgba.size(); i += 4)
        layout.rows.push_back(index[uint32_t(rgba[i + 3]) << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]]);
    return layout;
}

}  // namespace

std::string EncodePng(const Rgba& image) {
    // A pixel that cannot be seen has no colour worth keeping; one colour for all compresses best.
    std::vector<uint8_t> rgba = image.pixels;
    bool opaque = true, grey = true;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] == 0) std::fill_n(&rgba[i], 3, 0);
        opaque = opaque && rgba[i + 3] == 255;
        grey = grey && rgba[i] == rgba[i + 1] && rgba[i] == rgba[i + 2];
    }
    std::vector<Layout> layouts{Packed(rgba, opaque, grey)};
    if (auto indexed = Indexed(rgba)) layouts.push_back(std::move(*indexed));
    std::string smallest;
    for (const Layout& layout : layouts) {
        for (const int filters : {PNG_FILTER_NONE, PNG_ALL_FILTERS}) {
            for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
                std::string file = Write(layout, image.width, image.height, filters, strategy, Z_BEST_COMPRESSION);
                if (!file.empty() && (smallest.empty() || file.size() < smallest.size())) smallest = std::move(file);
            }
        }
    }
    return smallest;
}

std::string EncodePngQuickly(const Rgba& image) {
    const Layout rgba{PNG_COLOR_TYPE_RGBA, 4, image.pixels, {}, {}};
    return Write(rgba, image.width, image.height, PNG_FILTER_SUB, Z_DEFAULT_STRATEGY, Z_DEFAULT_COMPRESSION);
}

}  // namespace kiv
