#pragma once

#include <set>

#include "base/TextFile.h"
#include "html/IconSheet.h"
#include "html/LinkIcon.h"
#include "portal/PortalDocument.h"

namespace kiv {

// The modern page's style sheet: cards on a grid, link rows with their icons, the palettes of
// light and dark mode (with the colours of each monogram hue in `hues`), the stored icons of the
// sites in `iconSites` (those in `sheet` from its one picture), the type, and the note of a dead
// link when the page marks one.
void WriteModernStyle(TextWriter& out, const PortalDocument& doc, const std::set<int>& hues, const IconSites& iconSites,
                      const IconSheet& sheet, bool marksDead = false);

// Whether a font slot still holds the new portal's font. The modern page sets such a slot in
// its own type scale; a font the user chose in the Fonts dialog differs from it and is kept.
bool IsNewPortalFont(const PortalDocument& doc, FontSlot slot);

}  // namespace kiv
