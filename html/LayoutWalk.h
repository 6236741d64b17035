#pragma once

#include <string>

#include "base/Notices.h"
#include "portal/LinkHistory.h"
#include "portal/PortalDocument.h"

namespace kiv {

// What a page makes of each entry of the layout.
class LayoutVisitor {
public:
    virtual ~LayoutVisitor() = default;
    virtual void OnButton(const Button& button) = 0;
    virtual void OnLink(const Link& link) = 0;
    virtual void OnLabel(const std::string& text) = 0;
    virtual void OnNewColumn() = 0;
    virtual void OnSpace() = 0;
};

// One walk over the layout, in its order. A code whose index lies beyond its table (possible
// only in a hand-made file) is passed over and the page goes on; an unknown code ends the walk
// with an error.
void WalkLayout(const PortalDocument& doc, LayoutVisitor& visitor, Notices& notices);

// Whether a link of the layout is among `dead`: only then does a page carry the style that
// marks them, so a page without one stays as it was.
bool AnyDeadLinkOnPage(const PortalDocument& doc, const DeadLinks& dead);

// A dead link's text struck through, with a note that only screen readers say (class "pdead").
std::string DeadLinkText(const std::string& description, const char* note);

// The style of that note: hidden from sight, not from screen readers.
inline constexpr const char* DeadNoteStyle =
    ".pdead { position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; border: 0; overflow: hidden;"
    " clip: rect(0, 0, 0, 0); white-space: nowrap; }";

}  // namespace kiv
