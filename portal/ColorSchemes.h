#pragma once

#include <array>
#include <cstdint>

#include "portal/PortalDocument.h"

namespace kiv {

// A channel triple in grid levels 0..5 (see LevelToColorValue).
struct ColorLevels {
    int16_t Red;
    int16_t Green;
    int16_t Blue;
};

// One of the suggested schemes of the Color Schemes dialog: eight colours indexed by ColorSlot.
struct ColorScheme {
    int Number;           // the scheme button is Command<Number>
    const char* Caption;  // the button's caption
    std::array<ColorLevels, ColorSlotCount> Levels;
};

inline constexpr int ColorSchemeCount = 9;

// Command1 .. Command9, in that order.
const std::array<ColorScheme, ColorSchemeCount>& ColorSchemes();

// The order in which a scheme's colours are painted: table background first, page background
// last, and the link colour before the hover colour so the hover label takes the new link colour.
inline constexpr std::array<int, ColorSlotCount> SchemePaintOrder{
    TableBackground, TitleText, LabelText, LinkText, VisitedLink, ActiveLink, HoverBackground, PageBackground};

Color SchemeColor(const ColorScheme& scheme, int slot);
std::array<Color, ColorSlotCount> SchemeColors(const ColorScheme& scheme);

// The scheme a second colour scheme for dark mode starts from: "Black".
inline constexpr int FirstDarkScheme = 9;

}  // namespace kiv
