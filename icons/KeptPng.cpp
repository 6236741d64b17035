/*
 * Checks whether PNG bytes can be stored unchanged as a square icon, and decodes the ones that
 * can. IsKeepablePng walks the chunks in order from the signature and checks each one's length and
 * CRC. IHDR must come first and give the right width and height, and only picture chunks may
 * follow until an IEND that ends the bytes exactly. KeepablePngPixels runs that check before
 * letting libpng's simplified reader decode to RGBA.
 */
#include "icons/KeptPng.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace kiv {
namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1A\n";
constexpr size_t ChunkFrame = 12;  // length, type and CRC around a chunk's data
constexpr size_t HeaderLength = 13;

uint32_t Be32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// The CRC covers a chunk's type and data but not its length, so it starts 4 bytes in; the stored
// CRC follows the data at at+8+length.
bool ChecksumRight(std::string_view bytes, size_t at, uint32_t length) {
    const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
    return crc32(crc32(0, Z_NULL, 0), typeAndData, uInt(4 + length)) == Be32(bytes, at + 8 + length);
}

bool IsPictureChunk(std::string_view type) { return type == "PLTE" || type == "tRNS" || type == "IDAT"; }

}  // namespace

bool IsKeepablePng(std::string_view bytes, int size) {
    // The byte limit comes first; for size 16 it is 16×(1+64)+1024 = 2064 bytes.
    if (size <= 0 || bytes.size() > MaxKeptPngBytes(size) || bytes.substr(0, Signature.size()) != Signature)
        return false;
    size_t at = Signature.size();
    bool first = true;
    while (at + ChunkFrame <= bytes.size()) {
        const uint32_t length = Be32(bytes, at);
        // The length is compared with what is left after the frame, so at+12+length never passes
        // the end and the subtraction cannot wrap (the loop already ensures at+12 fits).
        if (length > bytes.size() - at - ChunkFrame || !ChecksumRight(bytes, at, length)) return false;
        const std::string_view type = bytes.substr(at + 4, 4);
        if (first) {
            if (type != "IHDR" || length != HeaderLength) return false;
            // IHDR's data opens with the width and then the height, each 32-bit big-endian.
            if (Be32(bytes, at + 8) != uint32_t(size) || Be32(bytes, at + 12) != uint32_t(size)) return false;
            first = false;
        } else if (type == "IEND") {
            return length == 0 && at + ChunkFrame == bytes.size();
        } else if (!IsPictureChunk(type)) {
            return false;
        }
        at += ChunkFrame + length;
    }
    // Bytes that run out before an IEND are refused.
    return false;
}

std::optional<Rgba> KeepablePngPixels(std::string_view bytes, int size) {
    if (!IsKeepablePng(bytes, size)) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE is read after the format is set to RGBA, so it counts four bytes a pixel.
    Rgba pixels{size, size, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    // libpng reads the header itself, so its width and height are checked against size once more
    // before the buffer is filled.
    if (image.width != uint32_t(size) || image.height != uint32_t(size) ||
        !png_image_finish_read(&image, nullptr, pixels.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

}  // namespace kiv
