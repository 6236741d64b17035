/*
 * Runs kivtool's commands that turn a browser's bookmark file, or another start page's file, into
 * library entries or a new portal. Each reads the file into a BookmarkFile and adds site icons for
 * the folders it uses. It then writes the result and shows a report as information. A failed read
 * or write returns Failed at once, and the reader or writer has already reported it.
 */
#include "tools/kivtool/BookmarkCommands.h"

#include <filesystem>

#include "base/Notices.h"
#include "base/TextFile.h"
#include "icons/BookmarkIcons.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/LibraryFile.h"
#include "library/LibraryImport.h"
#include "library/NewPortalReport.h"
#include "library/StartPageFile.h"
#include "portal/PortalFile.h"

namespace kiv {

namespace {

// An empty part adds nothing, so the report gets no blank line.
void AddLine(std::string& report, const std::string& line) {
    if (!line.empty()) report += CRLF + line;
}

// A portal from another start page is on the modern page.
int NewPortalOf(const BookmarkFile& bookmarks, const std::string& portalFile, bool fromStartPage, Notices& notices) {
    // Folders without links are dropped before room is shared out. The taken shares are those that
    // still hold links.
    const std::vector<FolderShare> shares = ShareRoom(FoldersWithLinks(bookmarks.Folders));
    const std::vector<FolderShare> taken = SharesWithLinks(shares);
    PortalDocument doc;
    BuildBookmarkPortal(doc, shares, bookmarks.Title);
    if (fromStartPage) doc.ModernPage = true;
    std::vector<const BookmarkFolder*> takenFolders;
    for (const FolderShare& share : taken) takenFolders.push_back(share.Folder);
    // Icons are fetched only for the folders the portal shows.
    AddBookmarkIcons(takenFolders, doc.Icons, doc.IconAddresses);
    if (!WritePortalFile(doc, portalFile, notices)) return Failed;
    // The report is given all shares, not only the taken ones.
    notices.ShowInfo(NewPortalReport(bookmarks, shares, fromStartPage));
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
    // A failed existence check sets error and counts as no library, so a new one is written.
    if (std::filesystem::exists(args[1], error) && !LoadLibraryFile(library, args[1], true, errorDetail, notices))
        return Failed;
    const BookmarkImportCounts counts = AddBookmarksToLibrary(bookmarks, library);
    // Icons are fetched for every folder with links, unlike a new portal, which fetches them only
    // for its taken folders.
    AddBookmarkIcons(FoldersWithLinks(bookmarks.Folders), library.Icons, library.IconAddresses);
    if (!WriteLibraryFile(library, args[1], notices)) return Failed;
    std::string report = BookmarkImportReport(counts);
    AddLine(report, PlaceholderReport(bookmarks));
    // Report lines are separated by CRLF, with the library's size last.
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
