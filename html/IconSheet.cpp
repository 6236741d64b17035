#include "html/IconSheet.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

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

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

void AppendChunk(std::string& png, const char (&type)[5], std::string_view data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t typeAt = png.size();
    png.append(type, 4);
    png.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(png.data() + typeAt);
    AppendBigEndian(png, static_cast<uint32_t>(crc32(0, checked, static_cast<uInt>(4 + data.size()))));
}

// Every row filtered by its left neighbour ("Sub") and compressed at zlib's default level: the
// sheet is drawn at every save, and in the preview whenever the icons change, so this trades a
// few per cent of its bytes for a fraction of the time the highest level takes (a ninth).
std::string EncodeSheet(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height) {
    const size_t rowBytes = width * BytesPerPixel;
    std::vector<uint8_t> filtered((rowBytes + 1) * height);
    for (size_t row = 0; row < height; ++row) {
        const uint8_t* line = &pixels[row * rowBytes];
        uint8_t* to = &filtered[row * (rowBytes + 1)];
        *to++ = 1;  // the filter type
        for (size_t i = 0; i < rowBytes; ++i) to[i] = line[i] - (i < BytesPerPixel ? 0 : line[i - BytesPerPixel]);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, filtered.data(),
                  static_cast<uLong>(filtered.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header += std::string_view("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
    std::string png("\x89PNG\r\n\x1A\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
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
    std::vector<uint8_t> pixels(sheetRowBytes * IconSheetCell * sheet.Rows, 0);
    for (size_t cell = 0; cell < drawn.size(); ++cell) {
        const auto& [number, icon] = drawn[cell];
        const size_t left = cell % sheet.Columns * CellRowBytes;
        const size_t top = cell / sheet.Columns * IconSheetCell;
        for (size_t row = 0; row < IconSide; ++row)
            std::memcpy(&pixels[(top + row) * sheetRowBytes + left], &icon[row * IconRowBytes], IconRowBytes);
        sheet.Cells.emplace(number, static_cast<int>(cell));
    }
    sheet.Png = EncodeSheet(pixels, sheet.Columns * IconSheetCell, sheet.Rows * IconSheetCell);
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
