#pragma once

#include <functional>

#include "portal/PortalDocument.h"

namespace kiv {

// A dialog whose choices, not yet confirmed with OK, can be shown on the page while it is open,
// so that Cancel is a choice made after seeing them.
class PageDraft {
public:
    // Writes the dialog's working choices onto a copy of the document.
    virtual void ApplyDraft(PortalDocument& copy) const = 0;

    // The dialog calls it whenever its working choices change; whoever shows them sets it.
    std::function<void()> DraftChanged = [] {};

protected:
    ~PageDraft() = default;
};

}  // namespace kiv
