#pragma once

#include <string>

#include "base/Notices.h"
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

}  // namespace kiv
