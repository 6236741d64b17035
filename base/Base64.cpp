/*
 * Converts bytes to standard Base64 text with "=" padding and back, three bytes making four
 * six-bit values.
 */
#include "base/Base64.h"

#include <algorithm>
#include <cstdint>

#include "base/Ascii.h"

namespace kiv {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        // A short last group is filled with zero bytes: "M" gives 0x4D0000, whose first two
        // sextets are written as "TQ", followed by two "=".
        for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) text += k <= count ? Alphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int sextets = 0;
    int padding = 0;
    for (char c : text) {
        // Blanks are skipped and each "=" is only counted, so text without padding is read as
        // well.
        if (IsHtmlSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int sextet = SextetOf(c);
        if (sextet < 0 || padding > 0) return std::nullopt;  // a stranger, or data after the padding
        group = group << 6 | uint32_t(sextet);
        if (++sextets == 4) {
            bytes += char(group >> 16);
            bytes += char(group >> 8 & 0xFF);
            bytes += char(group & 0xFF);
            group = 0;
            sextets = 0;
        }
    }
    // What is left: 2 sextets make one byte, 3 make two; a single one cannot stand alone.
    if (sextets == 1 || padding > 2 || (padding > 0 && sextets + padding != 4)) return std::nullopt;
    // Two sextets hold 12 bits and three hold 18; shifting by 4 or 10 keeps the top eight: "TQ"
    // gives 19<<6|16 = 1232, and 1232>>4 = 77, "M".
    if (sextets >= 2) bytes += char(group >> (sextets == 2 ? 4 : 10));
    if (sextets == 3) bytes += char(group >> 2 & 0xFF);
    return bytes;
}

}  // namespace kiv
