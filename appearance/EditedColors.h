#pragma once

#include <array>

#include "portal/PortalDocument.h"

namespace kiv {

// The eight colours a colour dialog works on: the portal's own, which its OK writes and marks
// changed, or the dark mode scheme that the Options dialog keeps until its own OK.
struct EditedColors {
    std::array<Color, ColorSlotCount>& Colors;
    bool DarkMode = false;

    // The working colours in a copy of the document, where the page would take them from.
    void ShowIn(PortalDocument& copy, const std::array<Color, ColorSlotCount>& working) const {
        if (DarkMode) copy.DarkColors = working;
        else copy.Colors = working;
    }
    void Commit(const std::array<Color, ColorSlotCount>& working, PortalDocument& doc) const {
        Colors = working;
        if (!DarkMode) doc.PortalChanged = true;
    }
};

}  // namespace kiv
