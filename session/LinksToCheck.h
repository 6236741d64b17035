#pragma once

#include <string>
#include <vector>

#include "library/LibraryTables.h"
#include "portal/LinkHistory.h"
#include "portal/PortalDocument.h"

namespace kiv {

class Notices;

// A link to check: its place in its table (1..), its text and address, and whether the portal's
// layout shows it (a library link has no layout).
struct LinkToCheck {
    int Index = 0;
    std::string Description;
    std::string Url;
    bool InLayout = false;
};

// Every link of the portal that is not deleted, in the order of its table.
std::vector<LinkToCheck> LinksOfPortal(const PortalDocument& doc);
std::vector<LinkToCheck> LinksOfLibrary(const LibraryTables& library);

// Takes every place of link `index` out of the layout; the link itself stays in its table, so
// the layout editor can put it back. Returns whether the layout changed.
bool RemoveLinkFromLayout(PortalDocument& doc, int index);

// The dead links the page marks, by the history in the data folder (ending in "/"); none when
// the history says not to mark them or there is none.
DeadLinks DeadLinksToMarkIn(const std::string& dataFolder, Notices& notices);

}  // namespace kiv
