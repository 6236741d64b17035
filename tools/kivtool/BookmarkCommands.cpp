#include "tools/kivtool/BookmarkCommands.h"

#include <filesystem>

#include "base/Notices.h"
#include "base/TextFile.h"
#include "icons/BookmarkIcons.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/CountText.h"
#include "library/LibraryFile.h"
#include "library/LibraryImport.h"
#include "library/StartPageFile.h"
#include "portal/PortalFile.h"

namespace kiv {

namespace {

// A browser's bookmark file is read as before (an empty one adds nothing); any other file as
// another start page's, which must hold links.
bool ReadLinksFile(const std::string& path, BookmarkFile& bookmarks, Notices& notices) {
    if (IsBookmarkFile(path)) return ReadBookmarkFile(path, bookmarks, notices);
    return ReadStartPageFile(path, bookmarks, notices);
}

void AddLine(std::string& report, const std::string& line) {
    if (!line.empty()) report += CRLF + line;
}

// A portal from another start page is on the modern page, and its message also counts the links
// the file held that a portal cannot take (a bookmark file's message stays as it was).
int NewPortalOf(const BookmarkFile& bookmarks, const std::string& portalFile, bool fromStartPage, Notices& notices) {
    const std::vector<FolderShare> shares = ShareRoom(FoldersWithLinks(bookmarks.Folders));
    const std::vector<FolderShare> taken = SharesWithLinks(shares);
    PortalDocument doc;
    BuildBookmarkPortal(doc, shares, bookmarks.Title);
    if (fromStartPage) doc.ModernPage = true;
    std::vector<const BookmarkFolder*> takenFolders;
    for (const FolderShare& share : taken) takenFolders.push_back(share.Folder);
    AddBookmarkIcons(takenFolders, doc.Icons, doc.IconAddresses);
    if (!WritePortalFile(doc, portalFile, notices)) return Failed;
    std::string report = "New portal with " + CountText(LinksIn(taken), "link", "links") + " in " +
                         CountText(static_cast<int>(taken.size()), "folder", "folders") + ".";
    int foldersOut = 0;
    int linksOut = 0;
    for (const FolderShare& share : shares) {
        if (share.Links > 0 && share.LeftOut() > 0) report += CRLF + ShareText(share);
        if (share.Links == 0) {
            ++foldersOut;
            linksOut += share.LeftOut();
        }
    }
    if (foldersOut > 0)
        report += CRLF + ("The portal is full: left out " + CountText(foldersOut, "folder", "folders") + " with " +
                          CountText(linksOut, "link", "links") + ".");
    if (fromStartPage && bookmarks.SkippedNotWeb > 0)
        AddLine(report, "Left out " +
                            CountText(bookmarks.SkippedNotWeb, "link that is not a web or file address",
                                      "links that are not web or file addresses") +
                            ".");
    if (fromStartPage) AddLine(report, PlaceholderReport(bookmarks));
    notices.ShowInfo(report);
    return Done;
}

}  // namespace

int ImportBookmarks(const Invocation& call, Notices& notices) {
    const auto& args = call.operands;
    BookmarkFile bookmarks;
    if (!ReadLinksFile(args[0], bookmarks, notices)) return Failed;
    LibraryTables library;
    std::error_code error;
    // A library that cannot be read whole is left as it is rather than written over.
    std::string errorDetail;
    if (std::filesystem::exists(args[1], error) && !LoadLibraryFile(library, args[1], true, errorDetail, notices))
        return Failed;
    const BookmarkImportCounts counts = AddBookmarksToLibrary(bookmarks, library);
    AddBookmarkIcons(FoldersWithLinks(bookmarks.Folders), library.Icons, library.IconAddresses);
    if (!WriteLibraryFile(library, args[1], notices)) return Failed;
    std::string report = BookmarkImportReport(counts);
    AddLine(report, PlaceholderReport(bookmarks));
    notices.ShowInfo(report + CRLF + LibrarySizeText(library));
    return Done;
}

int NewFromBookmarks(const std::string& bookmarkFile, const std::string& portalFile, Notices& notices) {
    BookmarkFile bookmarks;
    if (!ReadBookmarkFile(bookmarkFile, bookmarks, notices)) return Failed;
    return NewPortalOf(bookmarks, portalFile, false, notices);
}

int NewFromStartPage(const std::string& startPageFile, const std::string& portalFile, Notices& notices) {
    BookmarkFile bookmarks;
    if (!ReadStartPageFile(startPageFile, bookmarks, notices)) return Failed;
    return NewPortalOf(bookmarks, portalFile, true, notices);
}

}  // namespace kiv
