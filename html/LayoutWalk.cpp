/*
 * Walks a portal's layout codes in order, handing each entry to a visitor, and finds or marks the
 * layout's dead links for the page writers.
 */
#include "html/LayoutWalk.h"

namespace kiv {

void WalkLayout(const PortalDocument& doc, LayoutVisitor& visitor, Notices& notices) {
    for (const int32_t code : doc.Layout) {
        const int index = IndexOfCode(code);
        switch (KindOfCode(code)) {
        case CodeKind::Button:
            if (const Button* button = doc.Buttons.Find(index)) visitor.OnButton(*button);
            break;
        case CodeKind::Link:
            if (const Link* link = doc.Links.Find(index)) visitor.OnLink(*link);
            break;
        case CodeKind::Label:
            if (const std::string* text = doc.TextLines.Find(index)) visitor.OnLabel(*text);
            break;
        case CodeKind::NewColumn: visitor.OnNewColumn(); break;
        case CodeKind::Space: visitor.OnSpace(); break;
        // Returning here drops every entry after the unknown code, so the page stops where the
        // error is.
        case CodeKind::Unknown: notices.ShowError("WriteHTML: Unexpected code: " + std::to_string(code)); return;
        }
    }
}

bool AnyDeadLinkOnPage(const PortalDocument& doc, const DeadLinks& dead) {
    // An empty set answers at once, without walking the layout.
    if (dead.empty()) return false;
    for (const int32_t code : doc.Layout)
        if (KindOfCode(code) == CodeKind::Link)
            if (const Link* link = doc.Links.Find(IndexOfCode(code)); link && dead.contains(link->Url)) return true;
    return false;
}

std::string DeadLinkText(const std::string& description, const char* note) {
    // The description goes in unescaped, since a description may carry markup of its own.
    return "<s>" + description + "</s><span class=\"pdead\"> (" + note + ")</span>";
}

}  // namespace kiv
