/*
 * Holds the nine suggested colour schemes as grid levels and turns a scheme's levels into channel
 * values. The table is a function-local static, built on the first call and shared by every later
 * caller.
 */
#include "portal/ColorSchemes.h"

#include "portal/ColorGrid.h"

namespace kiv {

// Each Number is its position plus one, so Command<n> finds its scheme at index n - 1. Every level
// is 0..5, so LevelToColorValue multiplies it by 51: Yellow2's page background {4, 4, 0} becomes
// 204, 204, 0.
const std::array<ColorScheme, ColorSchemeCount>& ColorSchemes() {
    // Levels per slot: page background, title, table background, labels, links, visited links,
    // active links, hover background.
    static const std::array<ColorScheme, ColorSchemeCount> schemes{{
        {1, "Yellow2", {{{4, 4, 0}, {1, 1, 0}, {5, 5, 0}, {2, 2, 1}, {0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {4, 4, 2}}}},
        {2, "Green", {{{3, 3, 1}, {1, 1, 0}, {4, 5, 1}, {1, 1, 0}, {1, 0, 2}, {2, 1, 3}, {4, 1, 2}, {5, 5, 0}}}},
        {3, "Violet", {{{4, 4, 4}, {1, 1, 2}, {4, 4, 5}, {2, 2, 3}, {2, 2, 0}, {1, 2, 2}, {5, 5, 0}, {5, 5, 0}}}},
        {4, "White1", {{{5, 5, 5}, {0, 0, 0}, {5, 5, 5}, {0, 0, 0}, {4, 0, 0}, {1, 0, 3}, {5, 1, 0}, {5, 5, 0}}}},
        {5, "White2", {{{4, 4, 4}, {2, 0, 0}, {5, 5, 5}, {2, 0, 0}, {4, 2, 2}, {3, 3, 3}, {5, 1, 0}, {2, 5, 5}}}},
        {6, "Blue", {{{0, 0, 3}, {5, 5, 5}, {0, 0, 2}, {5, 5, 5}, {5, 5, 2}, {2, 5, 5}, {0, 0, 5}, {3, 3, 3}}}},
        {7, "Yellow1", {{{4, 4, 3}, {0, 1, 0}, {5, 5, 4}, {0, 1, 0}, {3, 0, 0}, {0, 0, 1}, {5, 3, 0}, {5, 5, 0}}}},
        {8, "Red", {{{0, 0, 0}, {5, 5, 5}, {5, 0, 1}, {0, 0, 0}, {5, 5, 0}, {5, 5, 5}, {0, 0, 5}, {3, 3, 3}}}},
        {9, "Black", {{{2, 2, 2}, {5, 5, 5}, {0, 0, 0}, {5, 5, 5}, {5, 5, 0}, {5, 4, 0}, {5, 1, 0}, {2, 2, 2}}}},
    }};
    return schemes;
}

Color SchemeColor(const ColorScheme& scheme, int slot) {
    // at() throws std::out_of_range for a slot outside the scheme's eight instead of reading past
    // the array.
    const ColorLevels& levels = scheme.Levels.at(static_cast<size_t>(slot));
    return {LevelToColorValue(levels.Red), LevelToColorValue(levels.Green), LevelToColorValue(levels.Blue)};
}

std::array<Color, ColorSlotCount> SchemeColors(const ColorScheme& scheme) {
    std::array<Color, ColorSlotCount> colors{};
    // Slots are filled in index order, not in SchemePaintOrder. The order of painting is left to
    // the caller.
    for (int slot = 0; slot < ColorSlotCount; ++slot) colors[static_cast<size_t>(slot)] = SchemeColor(scheme, slot);
    return colors;
}

}  // namespace kiv
