/*
 * Tests the colour maths behind the page palette. It checks WCAG contrast ratios and conversion to
 * and from HSL. It checks Readable, which moves a text colour's lightness until it reads on every
 * given background. It checks the light and dark palettes built from the new portal's colours and
 * from each suggested scheme. ExpectReadable holds the shared rule: the title must read on the
 * page, and text, link, visited and active colours must read on both the card and the hover
 * background.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "html/Palette.h"
#include "portal/ColorSchemes.h"
#include "portal/ModernSettings.h"
#include "portal/NewPortal.h"

namespace kiv {
namespace {

constexpr Color Black{0, 0, 0}, White{255, 255, 255};

// Comparing lightness tells whether Readable made a colour lighter or darker.
double Lightness(const Color& color) { return ToHsl(color).Lightness; }

TEST(Palette, ContrastRatiosAreThoseOfWcag) {
    const struct {
        Color a, b;
        double ratio;
    } cases[] = {
        {Black, White, 21.0},
        {White, White, 1.0},
        {{119, 119, 119}, White, 4.48},
        {{204, 0, 0}, White, 5.89},
        {{0, 0, 255}, {0, 0, 102}, 2.05},
        {{255, 51, 0}, White, 3.67},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << ColorHex(c.a);
        // The ratio must not depend on argument order. The 0.01 tolerance covers expected values
        // rounded to two places.
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}

TEST(Palette, HslHoldsEveryColourAndItsHue) {
    const struct {
        Color color;
        double hue, saturation, lightness;
    } cases[] = {
        {{204, 0, 0}, 0, 1, 0.4},           {{51, 0, 153}, 260, 1, 0.3},   {{128, 128, 128}, 0, 0, 0.502},
        {{18, 171, 52}, 133.3, 0.81, 0.37}, {{255, 255, 153}, 60, 1, 0.8}, {White, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const Hsl hsl = ToHsl(c.color);
        EXPECT_NEAR(hsl.Hue, c.hue, 0.1) << ColorHex(c.color);
        EXPECT_NEAR(hsl.Saturation, c.saturation, 0.01) << ColorHex(c.color);
        EXPECT_NEAR(hsl.Lightness, c.lightness, 0.01) << ColorHex(c.color);
        // FromHsl must give back the exact whole channels, so no colour drifts through a round
        // trip. Greys come out with saturation 0 and hue 0.
        EXPECT_EQ(FromHsl(hsl), c.color);
    }
}

TEST(Palette, ReadableKeepsWhatReadsAndMovesTheRestTheShortestWay) {
    const struct {
        const char* name;
        Color text;
        std::vector<Color> backgrounds;
        double ratio;
        int direction;  // 0 kept, -1 darker, +1 lighter
    } cases[] = {
        {"red link on white", {204, 0, 0}, {White}, 4.5, 0},
        {"orange active on white", {255, 51, 0}, {White}, 4.5, -1},
        {"blue active on navy", {0, 0, 255}, {{0, 0, 102}}, 4.5, +1},
        {"grey on a card and its hover", {120, 120, 120}, {White, {238, 238, 238}}, 4.5, -1},
        {"dark title held to 7:1", {80, 80, 120}, {{24, 24, 26}}, 7, +1},
    };
    for (const auto& c : cases) {
        // Readable keeps a colour that already reaches the ratio on every background. Otherwise it
        // moves the lightness whichever way needs the shorter move: orange on white gets darker,
        // and blue on navy gets lighter.
        const Color readable = Readable(c.text, c.backgrounds, c.ratio);
        for (const Color& background : c.backgrounds) EXPECT_GE(ContrastRatio(readable, background), c.ratio) << c.name;
        if (c.direction == 0) {
            EXPECT_EQ(readable, c.text) << c.name;
        } else {
            // The hue may shift by at most 2 degrees.
            EXPECT_EQ(Lightness(readable) > Lightness(c.text), c.direction > 0) << c.name;
            EXPECT_NEAR(ToHsl(readable).Hue, ToHsl(c.text).Hue, 2) << c.name;
        }
    }
}

TEST(Palette, ReadableFallsBackToBlackOrWhiteWhenNoLightnessReaches) {
    // On black and white at once nothing reaches 7:1; black does best against these two.
    EXPECT_EQ(Readable({0, 128, 0}, {White, {90, 90, 90}}, 7), Black);
    // With black among the backgrounds no green reaches 7:1, and white is returned.
    EXPECT_EQ(Readable({0, 128, 0}, {Black, {170, 170, 170}}, 7), White);
}

std::vector<std::pair<std::string, Colors>> LightSchemes() {
    PortalDocument doc;
    ResetToDefaults(doc);
    // The new portal's defaults come first, so they are held to the same rules as every suggested
    // scheme.
    std::vector<std::pair<std::string, Colors>> schemes{{"new portal", doc.Colors}};
    for (const ColorScheme& scheme : ColorSchemes()) schemes.emplace_back(scheme.Caption, SchemeColors(scheme));
    return schemes;
}

// titleRatio lets the derived dark mode demand 7:1 for the title while the other cases need 4.5:1.
void ExpectReadable(const Palette& p, double titleRatio, const std::string& name) {
    EXPECT_GE(ContrastRatio(p.Title, p.Page), titleRatio) << name;
    for (const Color& text : {p.Text, p.Link, p.Visited, p.Active})
        for (const Color& background : {p.Card, p.Hover})
            EXPECT_GE(ContrastRatio(text, background), 4.5)
                << name << ": " << ColorHex(text) << " on " << ColorHex(background);
}

TEST(Palette, EverySuggestedSchemeReadsInBothModes) {
    for (const auto& [name, colors] : LightSchemes()) {
        for (const bool ownHover : {false, true}) {
            ExpectReadable(LightPalette(colors, ownHover), 4.5, name + " light");
            // std::nullopt gives no dark scheme, so the dark palette is derived from the light
            // colours.
            ExpectReadable(DarkPalette(std::nullopt, colors, ownHover), 7, name + " derived dark");
            // Here the light colours are also given as the dark scheme.
            ExpectReadable(DarkPalette(colors, colors, ownHover), 4.5, name + " as the dark scheme");
        }
    }
}

TEST(Palette, DerivedDarkModeKeepsHuesOnDarkNearlyGreyBackgrounds) {
    for (const auto& [name, colors] : LightSchemes()) {
        const Palette dark = DarkPalette(std::nullopt, colors, true);
        // The derived backgrounds have lightness 0.10 for the page, 0.14 for the card and 0.21 for
        // hover.
        const struct {
            Color derived, light;
            double lightness;
        } backgrounds[] = {{dark.Page, colors[PageBackground], 0.10},
                           {dark.Card, colors[TableBackground], 0.14},
                           {dark.Hover, colors[HoverBackground], 0.21}};
        for (const auto& b : backgrounds) {
            const Hsl hsl = ToHsl(b.derived);
            EXPECT_NEAR(hsl.Lightness, b.lightness, 0.01) << name;
            EXPECT_LE(hsl.Saturation, 0.15) << name;  // 0.12 but for rounding to whole channels
            // Hue is compared only when the light colour has saturation above 0.2. A nearly grey
            // colour's hue says little.
            if (ToHsl(b.light).Saturation > 0.2) {
                EXPECT_NEAR(hsl.Hue, ToHsl(b.light).Hue, 12) << name;
            }
        }
        // Active must be at least 0.09 lighter than Link. The cap at 1.0 covers a link that is
        // already near white.
        EXPECT_GE(Lightness(dark.Active), std::min(Lightness(dark.Link) + 0.09, 1.0)) << name;
    }
}

TEST(Palette, TheUsersOwnColoursStandWhereTheyRead) {
    PortalDocument doc;
    ResetToDefaults(doc);
    const Palette light = LightPalette(doc.Colors, true);
    EXPECT_EQ(light.Page, doc.Colors[PageBackground]);
    EXPECT_EQ(light.Card, doc.Colors[TableBackground]);
    EXPECT_EQ(light.Link, doc.Colors[LinkText]);
    EXPECT_EQ(light.Visited, doc.Colors[VisitedLink]);
    EXPECT_NE(light.Active, doc.Colors[ActiveLink]);  // #FF3300 reaches only 3.7:1 on white
    // #CCCC99 under the red link reaches only 3.5:1: the hover background lightens instead.
    EXPECT_GT(Lightness(light.Hover), Lightness(doc.Colors[HoverBackground]));
    EXPECT_NEAR(ToHsl(light.Hover).Hue, ToHsl(doc.Colors[HoverBackground]).Hue, 3);
    // The dark scheme keeps its page background, while active and hover are changed where they
    // would not read.
    const Colors blue = SchemeColors(ColorSchemes()[5]);
    const Palette dark = DarkPalette(blue, doc.Colors, true);
    EXPECT_EQ(dark.Page, blue[PageBackground]);
    EXPECT_NE(dark.Active, blue[ActiveLink]);      // #0000FF on #000066
    EXPECT_NE(dark.Hover, blue[HoverBackground]);  // #999999 under white labels
}

TEST(Palette, MonogramLettersReadOnTheirChipInBothModes) {
    // Every tenth hue is checked, in both light and dark chips.
    for (int hue = 0; hue < 360; hue += 10)
        for (const bool dark : {false, true}) {
            const ChipColors chip = MonogramColors(hue, dark);
            EXPECT_GE(ContrastRatio(chip.Letters, chip.Background), 4.5) << hue << (dark ? " dark" : " light");
        }
}

}  // namespace
}  // namespace kiv
