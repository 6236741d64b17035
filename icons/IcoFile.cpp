/*
 * Reads an ICO container. DecodeIco lists the directory entries that lie within the file and ranks
 * them by how near they are to the wanted size. It then tries at most four of them in that order:
 * PNG entries go to DecodeRaster, the rest to DecodeDib, which turns an uncompressed bitmap and
 * its one-bit mask into top-down RGBA. Entries are views into the caller's bytes, so those bytes
 * must outlive the decode. LooksLikeIco is the cheap header test that DecodeIcon runs first.
 */
#include "icons/IcoFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "icons/RasterImage.h"

namespace kiv {
namespace {

// The ICO header holds a reserved word, the type and the entry count; a 16-byte directory entry
// for each image follows it.
constexpr size_t HeaderSize = 6;
constexpr size_t EntrySize = 16;
// The palette starts right after the header, at whatever size the header declares, as long as that
// is at least this.
constexpr size_t InfoHeaderSize = 40;
constexpr size_t MaxEntriesTried = 4;

// These reads check no bounds: callers must make sure that the byte at at+1 (at+3 for Le32) lies
// inside bytes.
uint32_t Le16(std::string_view bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8;
}
uint32_t Le32(std::string_view bytes, size_t at) { return Le16(bytes, at) | Le16(bytes, at + 2) << 16; }

struct Entry {
    int side = 0;  // the larger of width and height, as the directory gives them (0 stands for 256)
    int bitCount = 0;
    std::string_view data;
};

// Expects at least the six header bytes, which LooksLikeIco checks.
std::vector<Entry> ReadDirectory(std::string_view bytes) {
    const size_t count = Le16(bytes, 4);
    std::vector<Entry> entries;
    // Stops at the count the header claims or at the first entry that would run past the end. A
    // count of 3 in a 30-byte file reads one entry: 6+16=22 fits, 6+32=38 does not.
    for (size_t i = 0; i < count && HeaderSize + (i + 1) * EntrySize <= bytes.size(); ++i) {
        const size_t at = HeaderSize + i * EntrySize;
        const int width = uint8_t(bytes[at]) ? uint8_t(bytes[at]) : 256;
        const int height = uint8_t(bytes[at + 1]) ? uint8_t(bytes[at + 1]) : 256;
        // The comparison below is written as size > bytes.size() - offset, so that offset + size
        // cannot overflow.
        const size_t size = Le32(bytes, at + 8);
        const size_t offset = Le32(bytes, at + 12);
        if (offset > bytes.size() || size > bytes.size() - offset) continue;  // points outside the file
        entries.push_back({std::max(width, height), int(Le16(bytes, at + 6)), bytes.substr(offset, size)});
    }
    return entries;
}

// Best first: big enough and smallest, then too small and largest; deeper colours first.
void RankEntries(std::vector<Entry>& entries, int wantedSize) {
    // For wantedSize 32 and sides 16, 48, 32 and 64, the order is 32, 48, 64, 16. Entries equal in
    // side and depth keep directory order, since the sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [wantedSize](const Entry& a, const Entry& b) {
        const bool aFits = a.side >= wantedSize, bFits = b.side >= wantedSize;
        if (aFits != bFits) return aFits;
        if (a.side != b.side) return aFits ? a.side < b.side : a.side > b.side;
        return a.bitCount > b.bitCount;
    });
}

// A device-independent bitmap as an ICO holds it: bottom row first, its height counting the
// colour rows and the transparency mask together, the mask one bit a pixel after the colours.
std::optional<Rgba> DecodeDib(std::string_view dib, std::string& why) {
    // Both the buffer and the header's own declared size must cover the 40-byte header fields read
    // below.
    if (dib.size() < InfoHeaderSize || Le32(dib, 0) < InfoHeaderSize) {
        why = "The ICO entry is damaged: its bitmap header is cut short";
        return std::nullopt;
    }
    const size_t headerSize = Le32(dib, 0);
    const auto width = int32_t(Le32(dib, 4));
    const auto doubledHeight = int32_t(Le32(dib, 8));
    const int bitCount = int(Le16(dib, 14));
    const uint32_t compression = Le32(dib, 16);
    // A 32×32 icon declares 64. A negative (top-down) height gives a height of zero or less and is
    // refused.
    const int height = doubledHeight / 2;
    if (width <= 0 || height <= 0 || width > MaxIconSide || height > MaxIconSide) {
        why = "The ICO entry declares " + std::to_string(width) + "×" + std::to_string(height) +
              " pixels, more than an icon may have";
        return std::nullopt;
    }
    if (compression != 0 || (bitCount != 32 && bitCount != 24 && bitCount != 8 && bitCount != 4 && bitCount != 1)) {
        why = "The ICO entry is in an unsupported bitmap format (" + std::to_string(bitCount) + " bits, compression " +
              std::to_string(compression) + ")";
        return std::nullopt;
    }
    // The used-colour count at offset 32; zero means the full table, 256 entries for 8 bits and 2
    // for 1 bit.
    const size_t paletteSize = bitCount <= 8 ? (Le32(dib, 32) ? Le32(dib, 32) : 1u << bitCount) : 0;
    // Rows are padded to four bytes: width 10 at 24 bits gives (240+31)/32·4 = 32 bytes.
    const size_t colourStride = (size_t(width) * bitCount + 31) / 32 * 4;
    // The mask has one bit a pixel, also padded: width 10 takes 4 bytes.
    const size_t maskStride = (size_t(width) + 31) / 32 * 4;
    const size_t paletteAt = headerSize;
    // Written as subtractions, so that a huge declared header size cannot wrap the sum.
    if (paletteSize > 256 || paletteAt > dib.size() || dib.size() - paletteAt < paletteSize * 4) {
        why = "The ICO entry is damaged: its palette is cut short";
        return std::nullopt;
    }
    const size_t colourAt = paletteAt + paletteSize * 4;
    const size_t maskAt = colourAt + colourStride * height;
    // A 32-bit entry may leave out its mask; the others cannot be shown without it.
    const bool hasMask = dib.size() >= maskAt + maskStride * height;
    // The first test guards the colour rows the loop reads; the mask rows are read only when
    // hasMask is true.
    if (dib.size() < maskAt || (!hasMask && bitCount != 32)) {
        why = "The ICO entry is damaged: its pixels are cut short";
        return std::nullopt;
    }

    // Pixels start all zero, so a palette index out of range is left transparent black.
    Rgba image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first, so output row y reads stored row height−1−y.
        const std::string_view row = dib.substr(colourAt + colourStride * (height - 1 - y), colourStride);
        uint8_t* out = &image.pixels[size_t(y) * width * 4];
        for (int x = 0; x < width; ++x, out += 4) {
            if (bitCount >= 24) {
                // Pixels are stored blue, green, red, with alpha after them at 32 bits.
                const size_t at = size_t(x) * (bitCount / 8);
                out[0] = uint8_t(row[at + 2]), out[1] = uint8_t(row[at + 1]), out[2] = uint8_t(row[at]);
                out[3] = bitCount == 32 ? uint8_t(row[at + 3]) : 255;
                anyAlpha = anyAlpha || (bitCount == 32 && out[3] != 0);
                continue;
            }
            const size_t bit = size_t(x) * bitCount;
            // Packed pixels are read from the most significant bits first. At 4 bits, x=3 is bit
            // 12: byte 1, shift 8−4−4=0, the low nibble.
            const unsigned index = (uint8_t(row[bit / 8]) >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
            if (index >= paletteSize) continue;  // stays transparent
            const size_t at = paletteAt + index * 4;
            out[0] = uint8_t(dib[at + 2]), out[1] = uint8_t(dib[at + 1]), out[2] = uint8_t(dib[at]), out[3] = 255;
        }
    }
    // The mask speaks when the colours carry no alpha of their own (all zero in old 32-bit icons);
    // without either, the icon is opaque.
    if (!hasMask && !anyAlpha) {
        // No mask and no alpha: every pixel is made opaque.
        for (size_t at = 3; at < image.pixels.size(); at += 4) image.pixels[at] = 255;
    } else if (!anyAlpha) {
        for (int y = 0; y < height; ++y) {
            const std::string_view row = dib.substr(maskAt + maskStride * (height - 1 - y), maskStride);
            for (int x = 0; x < width; ++x) {
                // A mask bit of 1 marks a transparent pixel; bits run from the most significant
                // down.
                const bool transparent = uint8_t(row[x / 8]) >> (7 - x % 8) & 1;
                image.pixels[(size_t(y) * width + x) * 4 + 3] = transparent ? 0 : 255;
            }
        }
    }
    return image;
}

}  // namespace

// Type 1 or 2 and at least one entry.
bool LooksLikeIco(std::string_view bytes) {
    return bytes.size() >= HeaderSize && Le16(bytes, 0) == 0 && (Le16(bytes, 2) == 1 || Le16(bytes, 2) == 2) &&
           Le16(bytes, 4) > 0;
}

std::optional<Rgba> DecodeIco(std::string_view bytes, int wantedSize, std::string& why) {
    std::vector<Entry> entries = ReadDirectory(bytes);
    if (entries.empty()) {
        why = "The ICO file is damaged: no image in it lies within the file";
        return std::nullopt;
    }
    RankEntries(entries, wantedSize);
    // A hostile file may point a thousand entries at one large damaged image: a few tries will do.
    entries.resize(std::min(entries.size(), MaxEntriesTried));
    std::string firstFault;
    for (const Entry& entry : entries) {
        std::string fault;
        // A PNG entry is known by its own signature; anything else is taken as a bitmap.
        auto image = RasterFormatOf(entry.data) == RasterFormat::Png ? DecodeRaster(entry.data, fault)
                                                                     : DecodeDib(entry.data, fault);
        if (image) return image;
        // The reason given is that of the best-ranked entry that failed, not the last one.
        if (firstFault.empty()) firstFault = fault;
    }
    why = firstFault;
    return std::nullopt;
}

}  // namespace kiv
