/*
 * Gathers links for checking: those of the portal, each with whether the layout shows it, and
 * those of the library. Also reads from the link history file in the data folder which dead links
 * to mark in a page.
 */
#include "session/LinksToCheck.h"

#include <algorithm>

namespace kiv {

std::vector<LinkToCheck> LinksOfPortal(const PortalDocument& doc) {
    std::vector<LinkToCheck> links;
    for (int n = 1; n <= doc.Links.Count(); ++n) {
        const Link& link = doc.Links[n];
        if (IsDeleted(link)) continue;
        // The layout holds link codes, so a link counts as in the layout when LinkCode(n) appears
        // there at least once.
        const bool inLayout = std::find(doc.Layout.begin(), doc.Layout.end(), LinkCode(n)) != doc.Layout.end();
        links.push_back({n, link.Description, link.Url, inLayout});
    }
    return links;
}

std::vector<LinkToCheck> LinksOfLibrary(const LibraryTables& library) {
    std::vector<LinkToCheck> links;
    for (int n = 1; n <= library.LibraryLinks.Count(); ++n) {
        const LibraryLink& link = library.LibraryLinks[n];
        links.push_back({n, link.Description, link.Url, false});
    }
    return links;
}

DeadLinks DeadLinksToMarkIn(const std::string& dataFolder, Notices& notices) {
    LinkHistory history;
    ReadLinkHistoryFile(history, dataFolder + LinkHistoryName, notices);
    return DeadLinksToMark(history);
}

bool RemoveLinkFromLayout(PortalDocument& doc, int index) {
    decltype(doc.Layout) kept;
    for (const int32_t code : doc.Layout)
        if (code != LinkCode(index)) kept.Append(code);
    // Every occurrence of the code is dropped. When none was found, the layout and PortalChanged
    // stay as they were.
    if (kept.Count() == doc.Layout.Count()) return false;
    doc.Layout = kept;
    doc.PortalChanged = true;
    return true;
}

}  // namespace kiv
