/*
 * Puts a portal document back to its starting state and sets single colour and font slots.
 * ResetToDefaults clears the document's lists, icons and modern settings, then fills each slot
 * through SetColorSlot and SetFontSlot. Both ignore a slot outside their range.
 */
#include "portal/NewPortal.h"

#include "portal/FontTables.h"
#include "portal/WebAddresses.h"

namespace kiv {

void ResetToDefaults(PortalDocument& doc) {
    doc.Title = "ZEL's Ad-Free Web Portal";
    doc.FooterText = "This portal was created by the KIV from";
    doc.FooterLinkText = "ZEL Data Systems";
    doc.FooterLinkUrl = web::MakerSite;
    doc.Buttons.Clear();
    doc.Links.Clear();
    doc.TextLines.Clear();
    doc.Layout.Clear();
    doc.LinkStyle = 0;
    doc.EqualColumns = false;
    doc.ModernPage = false;
    doc.Language = DefaultLanguage;
    doc.DarkColors.reset();
    doc.Icons.clear();
    doc.IconAddresses.clear();

    SetColorSlot(doc, PageBackground, 255, 255, 255);
    SetColorSlot(doc, TitleText, 0, 0, 0);
    SetColorSlot(doc, TableBackground, 255, 255, 255);
    SetColorSlot(doc, LabelText, 0, 0, 0);
    SetColorSlot(doc, LinkText, 204, 0, 0);
    SetColorSlot(doc, VisitedLink, 51, 0, 153);
    SetColorSlot(doc, ActiveLink, 255, 51, 0);
    SetColorSlot(doc, HoverBackground, 204, 204, 153);

    SetFontSlot(doc, TitleFont, "Arial", 20, true, false);
    SetFontSlot(doc, LabelFont, "Times", 12, false, false);
    SetFontSlot(doc, LinkFont, "Times", 12, false, false);
    SetFontSlot(doc, FooterFont, "Arial", 10, false, false);
    // CustomFont is set apart from the slots, which never receive the custom face through
    // SetFontSlot.
    doc.CustomFont = "Arial";
}

void SetColorSlot(PortalDocument& doc, int slot, int16_t red, int16_t green, int16_t blue) {
    if (slot < 0 || slot >= ColorSlotCount) return;
    doc.Colors[slot] = Color{red, green, blue};
}

void SetFontSlot(PortalDocument& doc, int slot, const std::string& face, int16_t size, bool bold, bool italic) {
    if (slot < 0 || slot >= FontSlotCount) return;
    // The face name becomes a code by upper-casing. A code FindBuiltInFace does not know,
    // including the custom face's code, falls back to the code at position 0.
    std::string code = ToUpperAscii(face);
    if (!FindBuiltInFace(code)) code = FaceCodeAt(0);
    doc.Fonts[slot] = Font{code, size, bold, italic};
}

}  // namespace kiv
