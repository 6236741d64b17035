#include "icons/RasterImage.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace kiv {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

const char* NameOf(RasterFormat format) {
    switch (format) {
    case RasterFormat::Png: return "PNG";
    case RasterFormat::Gif: return "GIF";
    case RasterFormat::Jpeg: return "JPEG";
    case RasterFormat::Bmp: return "BMP";
    }
    return "";
}

uint32_t Byte(std::string_view bytes, size_t at) { return at < bytes.size() ? uint8_t(bytes[at]) : 0; }
uint32_t Be16(std::string_view bytes, size_t at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }
uint32_t Le16(std::string_view bytes, size_t at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }
uint32_t Be32(std::string_view bytes, size_t at) { return Be16(bytes, at) << 16 | Be16(bytes, at + 2); }
uint32_t Le32(std::string_view bytes, size_t at) { return Le16(bytes, at) | Le16(bytes, at + 2) << 16; }

// A JPEG's size stands in its first start-of-frame segment, after any number of others.
std::pair<int64_t, int64_t> JpegSize(std::string_view bytes) {
    size_t at = 2;
    while (at + 9 < bytes.size()) {
        if (Byte(bytes, at) != 0xFF) return {0, 0};
        const uint32_t marker = Byte(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) return {Be16(bytes, at + 7), Be16(bytes, at + 5)};
        at += 2 + Be16(bytes, at + 2);
    }
    return {0, 0};
}

// A PNG's size stands in its IHDR chunk, which the standard puts first; the variant Apple's tools
// write puts a chunk of its own (CgBI) before it, and stb_image reads that too. So the chunks are
// walked to the first IHDR, the one stb_image takes: nothing before it can stand in for its size.
std::pair<int64_t, int64_t> PngSize(std::string_view bytes) {
    constexpr size_t ChunkFrame = 12;  // length, type and CRC around a chunk's data
    size_t at = 8;
    while (at + ChunkFrame + 8 <= bytes.size()) {
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IHDR") return {Be32(bytes, at + 8), Be32(bytes, at + 12)};
        if (type == "IDAT" || type == "IEND") break;
        at += ChunkFrame + Be32(bytes, at);
    }
    return {0, 0};
}

// stb_image draws a GIF's first frame onto a canvas of the logical screen's size; the frame
// must lie within it, and both count. The blocks before the frame (extensions) are passed over.
std::pair<int64_t, int64_t> GifSize(std::string_view bytes) {
    const int64_t screenWidth = Le16(bytes, 6), screenHeight = Le16(bytes, 8);
    const uint32_t flags = Byte(bytes, 10);
    size_t at = 13 + ((flags & 0x80) ? size_t(3) << ((flags & 7) + 1) : 0);  // after the global palette
    while (at < bytes.size()) {
        if (Byte(bytes, at) == 0x2C) {  // the first frame's descriptor: left, top, width, height
            return {std::max<int64_t>(screenWidth, Le16(bytes, at + 1) + Le16(bytes, at + 5)),
                    std::max<int64_t>(screenHeight, Le16(bytes, at + 3) + Le16(bytes, at + 7))};
        }
        if (Byte(bytes, at) != 0x21) break;  // neither a frame nor an extension
        at += 2;                             // the extension's introducer and label, then its sub-blocks
        while (at < bytes.size() && Byte(bytes, at) != 0) at += 1 + Byte(bytes, at);
        ++at;
    }
    return {screenWidth, screenHeight};
}

// The width and height the header declares, read before stb_image allocates anything for them;
// 0 where the header is cut short.
std::pair<int64_t, int64_t> DeclaredSize(std::string_view bytes, RasterFormat format) {
    switch (format) {
    case RasterFormat::Png: return PngSize(bytes);
    case RasterFormat::Gif: return GifSize(bytes);
    case RasterFormat::Jpeg: return JpegSize(bytes);
    case RasterFormat::Bmp:
        // The oldest header keeps 16-bit sizes; the later ones 32-bit, the height negative when
        // the rows run top down.
        if (Le32(bytes, 14) == 12) return {Le16(bytes, 18), Le16(bytes, 20)};
        return {int32_t(Le32(bytes, 18)), std::abs(int64_t(int32_t(Le32(bytes, 22))))};
    }
    return {0, 0};
}

// stb_image makes room for a PNG chunk as long as its length says before it reads the chunk, so
// a few bytes that say 1.6 GB take that much: every chunk must lie within the bytes.
bool PngChunksWithinBytes(std::string_view bytes) {
    for (size_t at = 8; at + 8 <= bytes.size(); at += 12 + size_t(Be32(bytes, at)))
        if (Be32(bytes, at) > bytes.size() - at - 8) return false;
    return true;
}

}  // namespace

std::optional<RasterFormat> RasterFormatOf(std::string_view bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return RasterFormat::Png;
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return RasterFormat::Gif;
    if (StartsWith(bytes, "\xFF\xD8\xFF")) return RasterFormat::Jpeg;
    if (StartsWith(bytes, "BM")) return RasterFormat::Bmp;
    return std::nullopt;
}

std::optional<Rgba> DecodeRaster(std::string_view bytes, std::string& why) {
    // Only the four formats go to stb_image: it would also take formats without a signature
    // (TGA among them), which a page icon never is.
    const auto format = RasterFormatOf(bytes);
    if (!format) {
        why = "Not a PNG, GIF, JPEG or BMP image";
        return std::nullopt;
    }
    const std::string name = NameOf(*format);
    const auto [declaredWidth, declaredHeight] = DeclaredSize(bytes, *format);
    if (declaredWidth <= 0 || declaredHeight <= 0) {
        why = "The " + name + " image is damaged: its header gives no size";
        return std::nullopt;
    }
    if (declaredWidth > MaxIconSide || declaredHeight > MaxIconSide) {
        why = "The " + name + " image declares " + std::to_string(declaredWidth) + "×" +
              std::to_string(declaredHeight) + " pixels, more than an icon may have (" + std::to_string(MaxIconSide) +
              "×" + std::to_string(MaxIconSide) + ")";
        return std::nullopt;
    }
    if (*format == RasterFormat::Png && !PngChunksWithinBytes(bytes)) {
        why = "The PNG image is damaged or cut short (a chunk runs past its end)";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                              &height, &channels, 4),
        stbi_image_free);
    if (!pixels || width > MaxIconSide || height > MaxIconSide) {
        why = "The " + name + " image is damaged or cut short (" +
              (pixels ? "its size changed while read" : stbi_failure_reason()) + ")";
        return std::nullopt;
    }
    Rgba image{width, height, {}};
    image.pixels.assign(pixels.get(), pixels.get() + size_t(width) * size_t(height) * 4);
    return image;
}

}  // namespace kiv
