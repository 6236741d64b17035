/*
 * Reads and writes the settings lines of the modern page and checks their values. Colours travel
 * as "#RRGGBB": ColorHex writes one, ParseHexColor reads one, and the list functions join or split
 * the eight dark colours with single blanks. WriteModernSettings and ApplyModernSetting are the
 * two ends of the same three keys. A value that does not parse leaves the document's setting as it
 * was.
 */
#include "portal/ModernSettings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "base/Ascii.h"
#include "base/TextFile.h"

namespace kiv {
namespace {

std::optional<Color> ParseHexColor(std::string_view text) {
    // Exactly '#' and six hex digits, each pair then parsed alone, so "#FF8000" gives 255, 128, 0.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    for (char c : text.substr(1))
        if (!IsHexDigit(c)) return std::nullopt;
    const auto channel = [&](size_t at) {
        return static_cast<int16_t>(std::strtol(std::string(text.substr(at, 2)).c_str(), nullptr, 16));
    };
    return Color{channel(1), channel(3), channel(5)};
}

}  // namespace

bool IsLanguageTag(std::string_view text) {
    size_t start = 0;
    for (bool first = true;; first = false) {
        // The last part runs to the end of the text, so a trailing '-' makes an empty part and
        // fails, as in "en-". An empty text fails at its first part.
        const size_t end = std::min(text.find('-', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        // The language itself: two or three letters (ISO 639), or "x" / "i" before private
        // or grandfathered subtags; what follows: up to eight letters or digits each.
        const bool fits = first ? (part.size() == 2 || part.size() == 3 || part == "x" || part == "i")
                                : (!part.empty() && part.size() <= 8);
        if (!fits) return false;
        for (char c : part)
            if (!IsAsciiLetter(c) && (first || !IsAsciiDigit(c))) return false;
        if (end == text.size()) return true;
        start = end + 1;
    }
}

std::string ColorHex(const Color& color) {
    char hex[8];
    // The eight bytes hold seven characters and the terminator. Clamping keeps each channel to two
    // digits, so {300, -5, 128} gives "#FF0080".
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", std::clamp<int>(color.Red, 0, 255),
                  std::clamp<int>(color.Green, 0, 255), std::clamp<int>(color.Blue, 0, 255));
    return hex;
}

namespace {

// The eight colours as "#RRGGBB" texts separated by blanks, in ColorSlot order; and back.
std::string ColorListText(const std::array<Color, ColorSlotCount>& colors) {
    std::string text;
    for (const Color& color : colors) {
        if (!text.empty()) text += ' ';
        text += ColorHex(color);
    }
    return text;
}

std::optional<std::array<Color, ColorSlotCount>> ParseColorList(std::string_view text) {
    std::array<Color, ColorSlotCount> colors{};
    size_t start = 0;
    for (int slot = 0; slot < ColorSlotCount; ++slot) {
        // After the last colour, start lands one past the end, so reaching a further slot means
        // the list was short.
        if (start > text.size()) return std::nullopt;  // fewer than eight
        const size_t end = std::min(text.find(' ', start), text.size());
        const auto color = ParseHexColor(text.substr(start, end - start));
        if (!color) return std::nullopt;
        colors[slot] = *color;
        start = end + 1;
    }
    // A single trailing blank leaves start at the end and is accepted, while any text after the
    // eighth colour is refused. Two blanks in a row give an empty part, which ParseHexColor
    // refuses.
    if (start < text.size()) return std::nullopt;  // more than eight
    return colors;
}

}  // namespace

void WriteModernSettings(const PortalDocument& doc, TextWriter& writer) {
    if (doc.ModernPage) writer.Line("PAGESTYLE=MODERN");
    if (doc.Language != DefaultLanguage) writer.Line("LANGUAGE=", doc.Language);
    if (doc.DarkColors) writer.Line("DARKCOLORS=", ColorListText(*doc.DarkColors));
}

bool ApplyModernSetting(PortalDocument& doc, const std::string& key, const std::string& value) {
    if (key == "PAGESTYLE") {
        // Any value other than MODERN turns the modern page off.
        doc.ModernPage = value == "MODERN";
    } else if (key == "LANGUAGE") {
        if (IsLanguageTag(value)) doc.Language = value;
    } else if (key == "DARKCOLORS") {
        // A list that does not parse keeps the previous colours, and the key still counts as
        // known.
        if (const auto colors = ParseColorList(value)) doc.DarkColors = colors;
    } else {
        return false;
    }
    return true;
}

}  // namespace kiv
