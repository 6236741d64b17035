#include "library/LibraryImport.h"

#include "base/Notices.h"
#include "base/TextFile.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/CountText.h"
#include "library/LibraryFile.h"

namespace kiv {

bool ImportLibraryFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path,
                       Notices& notices) {
    const bool readWhole = LoadLibraryFile(library, path, false, errorDetail, notices);
    notices.ShowInfo(LibrarySizeText(library));
    return readWhole;
}

bool ImportBookmarkFile(LibraryTables& library, const std::filesystem::path& path, Notices& notices,
                        const BookmarkIconReader& readIcons) {
    BookmarkFile bookmarks;
    if (!ReadBookmarkFile(path, bookmarks, notices)) return false;
    const BookmarkImportCounts counts = AddBookmarksToLibrary(bookmarks, library);
    readIcons(FoldersWithLinks(bookmarks.Folders), library.Icons, library.IconAddresses);
    notices.ShowInfo(BookmarkImportReport(counts) + CRLF + LibrarySizeText(library));
    return true;
}

std::string LibrarySizeText(const LibraryTables& library) {
    return "The library has " + CountText(library.LibraryButtons.Count(), "button", "buttons") + " and " +
           CountText(library.LibraryLinks.Count(), "link", "links") + ".";
}

}  // namespace kiv
