#include "base/TextEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace kiv {
namespace {

// Code points of bytes 0x80..0x9F. The five bytes Windows-1252 leaves undefined map to the C1
// control of the same number, so every byte survives a read and a write.
constexpr std::array<char32_t, 32> HighControls{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return HighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> ByteOfCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Decodes one UTF-8 sequence at pos; returns its length, or 0 when it is not well formed
// (overlong forms, surrogates and values above U+10FFFF included).
size_t DecodeUtf8At(std::string_view s, size_t pos, char32_t& cp) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    size_t length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else return 0;
    if (pos + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

// Nearly every file is plain ASCII, which reads and writes unchanged; this looks at eight
// bytes at a time, since the check runs over every file read or written.
bool IsAscii(std::string_view text) {
    constexpr uint64_t highBits = 0x8080808080808080u;
    size_t pos = 0;
    for (; pos + sizeof(uint64_t) <= text.size(); pos += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (word & highBits) return false;
    }
    for (; pos < text.size(); ++pos)
        if (static_cast<unsigned char>(text[pos]) >= 0x80) return false;
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    constexpr uint64_t highBits = 0x8080808080808080u;
    char32_t cp;
    for (size_t pos = 0; pos < bytes.size();) {
        // Most of any file is ASCII, even one in Chinese (its markup): such runs go a word at a time.
        uint64_t word;
        if (pos + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + pos, sizeof word);
            if ((word & highBits) == 0) {
                pos += sizeof word;
                continue;
            }
        }
        const size_t length = DecodeUtf8At(bytes, pos, cp);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::string DecodeTextFile(std::string_view bytes) {
    // Editors on Linux and Windows may put a byte order mark before UTF-8 text.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark) bytes.remove_prefix(byteOrderMark.size());
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char byte : bytes) AppendUtf8(out, CodePointOfByte(byte));
    return out;
}

std::string EncodeTextFile(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    char32_t cp;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t length = DecodeUtf8At(utf8, pos, cp);
        if (length == 0) return std::string(utf8);  // not ours to repair: keep every byte
        const auto byte = ByteOfCodePoint(cp);
        if (!byte) return std::string(utf8);
        out += static_cast<char>(*byte);
        pos += length;
    }
    // Code-page bytes that happen to form UTF-8 ("CafÃ©") would read back as other text ("Café"):
    // such a text is written in UTF-8, which reads back as it is.
    if (IsValidUtf8(out)) return std::string(utf8);
    return out;
}

}  // namespace kiv
