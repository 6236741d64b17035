// Any bytes as another start page's file (YAML, JSON or a bookmark file): read with no folder
// to look for pictures in and no variables defined, then made into a new portal and added to a
// library. What comes out must hold only web and file addresses with titles, no address that
// still waits for a variable, and the portal must stay within its tables.

#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/StartPageFile.h"
#include "portal/AddressSafety.h"
#include "portal/PortalDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kiv::BookmarkFile bookmarks;
    std::string detail;
    const kiv::EnvironmentLookup nothingDefined = [](const std::string&) { return std::optional<std::string>(); };
    if (!kiv::ReadStartPageText(kiv::fuzz::InputText(data, size), {}, bookmarks, detail, nothingDefined)) {
        if (detail.empty() || !bookmarks.Folders.empty()) std::abort();
        return 0;
    }
    if (bookmarks.LinkCount() == 0) std::abort();
    for (const kiv::BookmarkFolder& folder : bookmarks.Folders)
        for (const kiv::Bookmark& link : folder.Links)
            if (!kiv::IsWebOrFileAddress(link.Url) || kiv::IsScriptOrDataAddress(link.Url) || link.Title.empty())
                std::abort();

    const auto shares = kiv::ShareRoom(kiv::FoldersWithLinks(bookmarks.Folders));
    if (!kiv::Fits(kiv::RoomLeft(shares))) std::abort();
    kiv::PortalDocument doc;
    kiv::BuildBookmarkPortal(doc, shares, bookmarks.Title);
    kiv::LibraryTables library;
    kiv::AddBookmarksToLibrary(bookmarks, library);
    return 0;
}
