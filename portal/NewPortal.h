#pragma once

#include <cstdint>
#include <string>

#include "base/Ascii.h"  // ToUpperAscii, used with the faces
#include "portal/PortalDocument.h"

namespace kiv {

// Gives the document the state of a brand-new portal. LayoutHeader, PortalChanged and
// ErrorDetail are left as they are.
void ResetToDefaults(PortalDocument& doc);

// Stores the channels unchecked; slots outside 0..7 are ignored.
void SetColorSlot(PortalDocument& doc, int slot, int16_t red, int16_t green, int16_t blue);

// Stores the face in upper case, or "TIMES" when it is not one of the five built-in faces.
void SetFontSlot(PortalDocument& doc, int slot, const std::string& face, int16_t size, bool bold, bool italic);

}  // namespace kiv
