/*
 * Derives the modern page's light and dark colours from the portal's colour slots. Lightness is
 * changed in HSL, and contrast is measured with WCAG relative luminance. Readable walks a text
 * colour's lightness until it reaches a ratio on every background. Assemble applies Readable to
 * each text, then to the hover background against the finished texts. Dark colours either come
 * from the portal or are derived from the light ones, with stricter title and active-link rules.
 */
#include "html/Palette.h"

#include <algorithm>
#include <cmath>

namespace kiv {
namespace {

// Clamps to 0..255 before scaling, so out-of-range channels act as the nearest limit.
double Channel(int16_t value) { return std::clamp<int>(value, 0, 255) / 255.0; }
int16_t ToChannel(double value) { return static_cast<int16_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

// Undoes the sRGB transfer curve, giving linear light for the luminance sum.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& color) {
    return 0.2126 * Linear(Channel(color.Red)) + 0.7152 * Linear(Channel(color.Green)) +
           0.0722 * Linear(Channel(color.Blue));
}

double LowestRatio(const Color& text, const std::vector<Color>& backgrounds) {
    // Starts at 21, the highest ratio possible, so an empty background list passes any check.
    double lowest = 21;
    for (const Color& background : backgrounds) lowest = std::min(lowest, ContrastRatio(text, background));
    return lowest;
}

Color WithLightness(const Color& color, double lightness) {
    Hsl hsl = ToHsl(color);
    hsl.Lightness = std::clamp(lightness, 0.0, 1.0);
    return FromHsl(hsl);
}

// A background for dark mode: the hue kept, nearly grey, at the given lightness.
Color DarkBackground(const Color& light, double lightness) {
    Hsl hsl = ToHsl(light);
    // Saturation is capped at 0.12 but never raised.
    hsl.Saturation = std::min(hsl.Saturation, 0.12);
    hsl.Lightness = lightness;
    return FromHsl(hsl);
}

Color Inverted(const Color& light) { return WithLightness(light, 1 - ToHsl(light).Lightness); }

Colors DerivedDarkColors(const Colors& light) {
    Colors dark{};
    // The three backgrounds get fixed lightnesses that rise from page to table to hover. The text
    // slots get their lightness mirrored, so 0.2 becomes 0.8.
    dark[PageBackground] = DarkBackground(light[PageBackground], 0.10);
    dark[TableBackground] = DarkBackground(light[TableBackground], 0.14);
    dark[HoverBackground] = DarkBackground(light[HoverBackground], 0.21);
    for (const int slot : {TitleText, LabelText, LinkText, VisitedLink, ActiveLink}) dark[slot] = Inverted(light[slot]);
    return dark;
}

constexpr double TextRatio = 4.5;

// `derived`: dark colours made from the light ones, which the title and the active link
// are held to more strictly.
Palette Assemble(const Colors& colors, bool ownHover, bool dark, bool derived) {
    Palette p;
    p.Page = colors[PageBackground];
    p.Card = colors[TableBackground];
    // Without its own hover colour, the row tint is the card moved 8% (light) or 12% (dark) of the
    // way toward the link colour.
    p.Hover = ownHover ? colors[HoverBackground] : Mix(p.Card, colors[LinkText], dark ? 0.12 : 0.08);
    // The user's texts are mended against the card they stand on, and the hover background,
    // which shows only under the pointer, gives way to them where it would hide one. Derived
    // texts are raised until they read on both.
    const std::vector<Color> card = derived ? std::vector<Color>{p.Card, p.Hover} : std::vector<Color>{p.Card};
    p.Title = Readable(colors[TitleText], {p.Page}, derived ? 7 : TextRatio);
    p.Text = Readable(colors[LabelText], card, TextRatio);
    p.Link = Readable(colors[LinkText], card, TextRatio);
    p.Visited = Readable(colors[VisitedLink], card, TextRatio);
    Color active = colors[ActiveLink];
    // A link being clicked lights up on a dark page, as it darkens on a light one.
    if (derived) active = WithLightness(active, std::max(ToHsl(active).Lightness, ToHsl(p.Link).Lightness + 0.1));
    p.Active = Readable(active, card, TextRatio);
    // Here hover is the colour being mended, with the four finished text colours as its
    // backgrounds, so this step must follow their mending.
    p.Hover = Readable(p.Hover, {p.Text, p.Link, p.Visited, p.Active}, TextRatio);
    p.Edge = Mix(p.Card, p.Text, dark ? 0.16 : 0.10);
    p.Field = Mix(p.Card, p.Text, 0.45);
    return p;
}

}  // namespace

Hsl ToHsl(const Color& color) {
    const double r = Channel(color.Red), g = Channel(color.Green), b = Channel(color.Blue);
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    Hsl hsl;
    hsl.Lightness = (high + low) / 2;
    const double range = high - low;
    if (range == 0) return hsl;
    hsl.Saturation = range / (1 - std::abs(2 * hsl.Lightness - 1));
    double sector;
    // Example: pure red has high 1 and low 0, lightness 0.5, saturation 1, and sector fmod(0 + 6,
    // 6) = 0, giving hue 0. The +6 keeps a negative (g - b) in range.
    if (high == r) sector = std::fmod((g - b) / range + 6, 6);
    else if (high == g) sector = (b - r) / range + 2;
    else sector = (r - g) / range + 4;
    hsl.Hue = sector * 60;
    return hsl;
}

Color FromHsl(const Hsl& hsl) {
    const double s = std::clamp(hsl.Saturation, 0.0, 1.0), l = std::clamp(hsl.Lightness, 0.0, 1.0);
    const double chroma = (1 - std::abs(2 * l - 1)) * s;
    // Any hue is first wrapped into 0..360: -30 gives 330, sector 5.5, which is handled by the
    // default case.
    const double sector = std::fmod(std::fmod(hsl.Hue, 360) + 360, 360) / 60;
    const double second = chroma * (1 - std::abs(std::fmod(sector, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
    }
    const double base = l - chroma / 2;
    return Color{ToChannel(r + base), ToChannel(g + base), ToChannel(b + base)};
}

double ContrastRatio(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Example: black on white gives (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Mix(const Color& from, const Color& to, double share) {
    const auto mix = [share](int16_t a, int16_t b) {
        return ToChannel(Channel(a) + (Channel(b) - Channel(a)) * share);
    };
    return Color{mix(from.Red, to.Red), mix(from.Green, to.Green), mix(from.Blue, to.Blue)};
}

Color Readable(const Color& text, const std::vector<Color>& backgrounds, double ratio) {
    if (LowestRatio(text, backgrounds) >= ratio) return text;
    const double lightness = ToHsl(text).Lightness;
    // Moves lightness 0.01 per step, darker before lighter at each distance, so the first hit is
    // the nearest lightness that works. Candidates outside 0..1 are skipped.
    for (int step = 1; step <= 100; ++step) {
        for (const double candidate : {lightness - step / 100.0, lightness + step / 100.0}) {
            if (candidate < 0 || candidate > 1) continue;
            const Color mended = WithLightness(text, candidate);
            if (LowestRatio(mended, backgrounds) >= ratio) return mended;
        }
    }
    const Color black{0, 0, 0}, white{255, 255, 255};
    // When no lightness worked, whichever of black and white has the better worst case wins, and
    // black wins a tie.
    return LowestRatio(black, backgrounds) >= LowestRatio(white, backgrounds) ? black : white;
}

Palette LightPalette(const Colors& colors, bool ownHover) { return Assemble(colors, ownHover, false, false); }

Palette DarkPalette(const std::optional<Colors>& darkColors, const Colors& lightColors, bool ownHover) {
    if (darkColors) return Assemble(*darkColors, ownHover, true, false);
    return Assemble(DerivedDarkColors(lightColors), ownHover, true, true);
}

ChipColors MonogramColors(int hue, bool dark) {
    // Saturation and lightness are fixed per mode and only the hue varies; the letters are still
    // mended to 4.5:1 on the chip.
    const Color background = FromHsl(dark ? Hsl{double(hue), 0.35, 0.27} : Hsl{double(hue), 0.70, 0.90});
    const Color letters = FromHsl(dark ? Hsl{double(hue), 0.80, 0.86} : Hsl{double(hue), 0.75, 0.28});
    return {background, Readable(letters, {background}, TextRatio)};
}

}  // namespace kiv
