/*
 * Builds the multi-line summary shown after a portal is made from a file's folders.
 * NewPortalReport opens with the links and folders taken, counted only from the shares that got
 * links, and then appends the lines from NewPortalLeftOut. AddLine joins the pieces with CRLF and
 * drops empty ones.
 */
#include "library/NewPortalReport.h"

#include "base/TextFile.h"
#include "library/BookmarkFile.h"
#include "library/CountText.h"
#include "library/StartPageFile.h"

namespace kiv {
namespace {

void AddLine(std::string& report, const std::string& line) {
    // An empty piece, such as a PlaceholderReport with nothing skipped, adds no blank line.
    if (line.empty()) return;
    if (!report.empty()) report += CRLF;
    report += line;
}

}  // namespace

std::string NewPortalLeftOut(const BookmarkFile& bookmarks, const std::vector<FolderShare>& shares,
                             bool fromStartPage) {
    std::string report;
    int foldersOut = 0;
    int linksOut = 0;
    // A share with some links taken and others left out gets its own line. A share with no links
    // taken is added to the totals of the full-portal line instead. For example, two such shares
    // leaving out 4 and 3 links give totals of 2 folders and 7 links.
    for (const FolderShare& share : shares) {
        if (share.Links > 0 && share.LeftOut() > 0) AddLine(report, ShareText(share));
        if (share.Links == 0) {
            ++foldersOut;
            linksOut += share.LeftOut();
        }
    }
    if (foldersOut > 0)
        AddLine(report, "The portal is full: left out " + CountText(foldersOut, "folder", "folders") + " with " +
                            CountText(linksOut, "link", "links") + ".");
    // The counts of non-web links and placeholders are reported only for another start page's
    // file.
    if (!fromStartPage) return report;
    if (bookmarks.SkippedNotWeb > 0)
        AddLine(report, "Left out " +
                            CountText(bookmarks.SkippedNotWeb, "link that is not a web or file address",
                                      "links that are not web or file addresses") +
                            ".");
    AddLine(report, PlaceholderReport(bookmarks));
    return report;
}

std::string NewPortalReport(const BookmarkFile& bookmarks, const std::vector<FolderShare>& shares, bool fromStartPage) {
    // Folders that got no links are left out of the opening count, so "in 3 folders" counts only
    // the folders that received links.
    const std::vector<FolderShare> taken = SharesWithLinks(shares);
    std::string report = "New portal with " + CountText(LinksIn(taken), "link", "links") + " in " +
                         CountText(static_cast<int>(taken.size()), "folder", "folders") + ".";
    AddLine(report, NewPortalLeftOut(bookmarks, shares, fromStartPage));
    return report;
}

}  // namespace kiv
