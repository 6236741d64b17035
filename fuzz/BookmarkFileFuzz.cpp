// Any bytes as a bookmark file: read, made into a new portal, added to a library, and the
// portal written back as bookmarks. What comes out must hold only web and file addresses,
// and the portal must stay within its tables.

#include <cstdlib>

#include "base/TextFile.h"
#include "fuzz/FuzzInput.h"
#include "library/BookmarkExport.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "portal/PortalDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kiv::BookmarkFile bookmarks;
    std::string detail;
    if (!kiv::ParseBookmarks(kiv::fuzz::InputText(data, size), bookmarks, detail)) return 0;
    for (const kiv::BookmarkFolder& folder : bookmarks.Folders)
        for (const kiv::Bookmark& link : folder.Links)
            if (!kiv::IsWebOrFileAddress(link.Url) || link.Title.empty()) std::abort();

    const kiv::PortalDocument doc = kiv::fuzz::RequirePortalAndLibraryOf(bookmarks);
    kiv::TextWriter out;
    kiv::WriteBookmarkLines(doc, out);
    return 0;
}
