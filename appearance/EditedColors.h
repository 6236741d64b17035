#pragma once

#include <array>

#include "portal/PortalDocument.h"

namespace kiv {

// The eight colours a colour dialog works on: the portal's own, which its OK writes and marks
// changed, or the dark mode scheme that the Options dialog keeps until its own OK.
struct EditedColors {
    std::array<Color, ColorSlotCount>& Colors;
    bool DarkMode = false;
};

}  // namespace kiv
