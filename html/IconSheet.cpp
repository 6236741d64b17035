#include "html/IconSheet.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "html/PngWriter.h"

namespace kiv {
namespace {

constexpr size_t BytesPerPixel = 4;  // red, green, blue, alpha
constexpr size_t IconRowBytes = IconSide * BytesPerPixel;
constexpr size_t CellRowBytes = IconSheetCell * BytesPerPixel;

// The pixels of a stored icon, when it is a PNG of IconSide pixels square. The size is read
// from the header before anything is decoded, so a damaged store cannot make us allocate much.
std::optional<std::vector<uint8_t>> IconPixels(std::string_view png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    if (image.width != IconSide || image.height != IconSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
    return pixels;
}

}  // namespace

IconSheet MakeIconSheet(const IconMap& icons, const IconSites& sites) {
    std::vector<std::pair<int, std::vector<uint8_t>>> drawn;  // class number, pixels
    for (const auto& [site, number] : sites)
        if (auto pixels = IconPixels(icons.at(site))) drawn.emplace_back(number, std::move(*pixels));
    IconSheet sheet;
    if (drawn.size() < 2) return sheet;  // a single icon is best shown as it is stored
    sheet.Columns = std::min<int>(IconSheetColumns, static_cast<int>(drawn.size()));
    sheet.Rows = (static_cast<int>(drawn.size()) + sheet.Columns - 1) / sheet.Columns;
    const size_t sheetRowBytes = sheet.Columns * CellRowBytes;
    // The gutters, and the cells left empty in the last row, stay transparent.
    Rgba picture{sheet.Columns * IconSheetCell, sheet.Rows * IconSheetCell, {}};
    picture.pixels.assign(sheetRowBytes * picture.height, 0);
    for (size_t cell = 0; cell < drawn.size(); ++cell) {
        const auto& [number, icon] = drawn[cell];
        const size_t left = cell % sheet.Columns * CellRowBytes;
        const size_t top = cell / sheet.Columns * IconSheetCell;
        for (size_t row = 0; row < IconSide; ++row)
            std::memcpy(&picture.pixels[(top + row) * sheetRowBytes + left], &icon[row * IconRowBytes], IconRowBytes);
        sheet.Cells.emplace(number, static_cast<int>(cell));
    }
    sheet.Png = EncodePngQuickly(picture);
    if (sheet.Png.empty()) sheet.Cells.clear();
    return sheet;
}

const IconSheet& IconSheetMemo::SheetOf(const IconMap& icons, const IconSites& sites) {
    std::vector<std::pair<int, std::string>> wanted;
    wanted.reserve(sites.size());
    for (const auto& [site, number] : sites) wanted.emplace_back(number, icons.at(site));
    if (wanted != icons_) {
        sheet_ = MakeIconSheet(icons, sites);
        icons_ = std::move(wanted);
    }
    return sheet_;
}

}  // namespace kiv
