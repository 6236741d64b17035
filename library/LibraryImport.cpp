/*
 * Sends the file given to the Import command to one of two readers and reports the result.
 * ImportFile looks at the file itself: a bookmark file, or any file whose first line is not a bare
 * number, goes to ImportBookmarkFile, which also reads other start pages' configurations through
 * ReadLinksFile. Every other file goes to the library reader. Each reader adds to the existing
 * library instead of replacing it, and ends by telling the library's new size.
 */
#include "library/LibraryImport.h"

#include <fstream>

#include "base/Notices.h"
#include "base/TextFile.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/CountText.h"
#include "library/LibraryFile.h"
#include "library/StartPageFile.h"

namespace kiv {
namespace {

// A library file starts with a line holding only a number. A file that cannot be read counts as
// one, so its failure is reported as the library reader has always reported it.
bool StartsLikeLibraryFile(const std::filesystem::path& path) {
    // Binary mode keeps a trailing carriage return in the line, and the loop below trims it along
    // with any trailing spaces.
    std::ifstream file(path, std::ios::binary);
    if (!file) return true;
    std::string line;
    std::getline(file, line);
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // "200\r" counts as a library file, while an empty first line, "2a" or "-1" does not.
    return !line.empty() && line.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool ImportLibraryFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path,
                       Notices& notices) {
    // clearFirst is false, so the file's entries are added to the library rather than replacing
    // it.
    const bool readWhole = LoadLibraryFile(library, path, false, errorDetail, notices);
    // The size is shown even when the load failed, because the entries added before the fault are
    // kept.
    notices.ShowInfo(LibrarySizeText(library));
    return readWhole;
}

bool ImportBookmarkFile(LibraryTables& library, const std::filesystem::path& path, Notices& notices,
                        const BookmarkIconReader& readIcons) {
    BookmarkFile bookmarks;
    // ReadLinksFile shows its own warning on failure, so no size message follows it.
    if (!ReadLinksFile(path, bookmarks, notices)) return false;
    const BookmarkImportCounts counts = AddBookmarksToLibrary(bookmarks, library);
    readIcons(FoldersWithLinks(bookmarks.Folders), library.Icons, library.IconAddresses);
    std::string report = BookmarkImportReport(counts);
    if (const std::string placeholders = PlaceholderReport(bookmarks); !placeholders.empty())
        report += CRLF + placeholders;
    notices.ShowInfo(report + CRLF + LibrarySizeText(library));
    return true;
}

bool ImportFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path, Notices& notices,
                const BookmarkIconReader& readIcons) {
    if (IsBookmarkFile(path) || !StartsLikeLibraryFile(path))
        return ImportBookmarkFile(library, path, notices, readIcons);
    return ImportLibraryFile(library, errorDetail, path, notices);
}

std::string LibrarySizeText(const LibraryTables& library) {
    return "The library has " + CountText(library.LibraryButtons.Count(), "button", "buttons") + " and " +
           CountText(library.LibraryLinks.Count(), "link", "links") + ".";
}

}  // namespace kiv
