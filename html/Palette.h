#pragma once

#include <array>
#include <optional>
#include <vector>

#include "portal/PortalDocument.h"

namespace kiv {

using Colors = std::array<Color, ColorSlotCount>;

// Hue in degrees 0..360, saturation and lightness 0..1.
struct Hsl {
    double Hue = 0;
    double Saturation = 0;
    double Lightness = 0;
};

Hsl ToHsl(const Color& color);
Color FromHsl(const Hsl& hsl);

// The contrast ratio of two colours as WCAG defines it, 1..21.
double ContrastRatio(const Color& a, const Color& b);

// A colour `share` (0..1) of the way from `from` to `to`.
Color Mix(const Color& from, const Color& to, double share);

// The text colour closest in lightness to `text`, with its hue and saturation, that reaches
// `ratio` on every one of the backgrounds; `text` itself when it does already. When no
// lightness reaches it (backgrounds both dark and light), black or white, whichever does best.
Color Readable(const Color& text, const std::vector<Color>& backgrounds, double ratio);

// The colours one mode of the modern page paints with. The title stands on the page, every
// other text on a card (the footer too) or a row's hover background: each text colour reaches
// 4.5:1 on the backgrounds it stands on.
struct Palette {
    Color Page, Card, Hover;
    Color Edge;   // the card's hairline and the page's dividers
    Color Field;  // the outline of a form field
    Color Title, Text, Link, Visited, Active;
};

// The light palette from the portal's eight colours, each text colour mended where it falls
// short. With `ownHover` the rows take the portal's hover background; otherwise a tint of the
// card towards the link colour.
Palette LightPalette(const Colors& colors, bool ownHover);

// The dark palette: from the portal's dark scheme when it has one, mended like the light one;
// otherwise derived from the light colours (each hue kept, backgrounds dark and nearly grey,
// text lightness inverted and raised to 4.5:1, the title to 7:1, active lighter than link).
Palette DarkPalette(const std::optional<Colors>& darkColors, const Colors& lightColors, bool ownHover);

// The background and letter colours of a monogram chip of that hue; the letters reach 4.5:1.
struct ChipColors {
    Color Background;
    Color Letters;
};
ChipColors MonogramColors(int hue, bool dark);

}  // namespace kiv
