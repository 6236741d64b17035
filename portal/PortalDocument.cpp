/*
 * Maps layout codes to the kind of entry and the table index they name, marks and tests removed
 * buttons and links, and gives PortalDocument its label-adding, display-text and comparison
 * methods. KindOfCode is the one classifier: IndexOfCode and LayoutDisplayText both go through it,
 * so the range rules live in one place.
 */
#include "portal/PortalDocument.h"

namespace kiv {

CodeKind KindOfCode(int32_t code) {
    // Each range starts at index 1, so index 0 (100, 300, 500) and anything past MaxCodeIndex is
    // Unknown: 105 is button 5, 301 link 1, 700 Unknown.
    if (code >= ButtonCode(1) && code <= ButtonCode(MaxCodeIndex)) return CodeKind::Button;
    if (code >= LinkCode(1) && code <= LinkCode(MaxCodeIndex)) return CodeKind::Link;
    if (code >= LabelCode(1) && code <= LabelCode(MaxCodeIndex)) return CodeKind::Label;
    if (code == NewColumnCode) return CodeKind::NewColumn;
    if (code == SpaceCode) return CodeKind::Space;
    return CodeKind::Unknown;
}

int IndexOfCode(int32_t code) {
    switch (KindOfCode(code)) {
    // The index is the distance from the code of index 0: 105 - 100 gives button 5.
    case CodeKind::Button: return code - ButtonCode(0);
    case CodeKind::Link: return code - LinkCode(0);
    case CodeKind::Label: return code - LabelCode(0);
    default: return 0;
    }
}

bool IsDeleted(const Button& button) { return button.Description == DeletedMarker; }
bool IsDeleted(const Link& link) { return link.Description == DeletedMarker; }

void MarkDeleted(Button& button) {
    button.Description = DeletedMarker;
    button.DefaultInput.clear();
    button.FormHtml = std::string(DeletedMarker) + "\r\n";
}

void MarkDeleted(Link& link) {
    link.Description = DeletedMarker;
    link.Url = DeletedMarker;
}

int16_t PortalDocument::AddTextLine(const std::string& text) {
    if (TextLines.IsFull()) {
        ErrorDetail = "Too many text lines";
        return -1;
    }
    TextLines.Append(text);
    // Count after the append is the new line's index, so the first label added is 1 and the
    // hundredth is 100, which fits int16_t.
    return TextLines.Count();
}

std::string PortalDocument::LayoutDisplayText(int32_t code) const {
    constexpr const char* unknown = "[????]";
    switch (KindOfCode(code)) {
    case CodeKind::Button: {
        const Button* button = Buttons.Find(IndexOfCode(code));
        return button ? button->Description : unknown;
    }
    case CodeKind::Link: {
        const Link* link = Links.Find(IndexOfCode(code));
        return link ? link->Description : unknown;
    }
    case CodeKind::NewColumn: return "[---------- new column ----------]";
    case CodeKind::Space: return "[space]";
    default: return unknown;
    }
}

// Each field is listed by hand rather than compared by a defaulted ==, which keeps PortalChanged
// and ErrorDetail out of the comparison.
bool PortalDocument::SameContent(const PortalDocument& other) const {
    return Title == other.Title && FooterText == other.FooterText && FooterLinkText == other.FooterLinkText &&
           FooterLinkUrl == other.FooterLinkUrl && Buttons == other.Buttons && Links == other.Links &&
           TextLines == other.TextLines && Layout == other.Layout && LayoutHeader == other.LayoutHeader &&
           Colors == other.Colors && Fonts == other.Fonts && CustomFont == other.CustomFont &&
           LinkStyle == other.LinkStyle && EqualColumns == other.EqualColumns && ModernPage == other.ModernPage &&
           Language == other.Language && DarkColors == other.DarkColors && Icons == other.Icons &&
           IconAddresses == other.IconAddresses;
}

}  // namespace kiv
