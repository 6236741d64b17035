#pragma once

#include <string>

#include "library/LibraryTables.h"

namespace kiv {

struct BookmarkFile;

// What adding bookmarks to the library did.
struct BookmarkImportCounts {
    int LinksAdded = 0;
    int CategoriesAdded = 0;
    int SkippedNotWeb = 0;
    int SkippedRepeated = 0;   // twice in one folder of the file
    int AlreadyInLibrary = 0;  // same address in the same category
    int LeftOut = 0;           // links that found the library full
};

// The category key of a folder path: its letters and digits in upper case, every other run of
// characters one "_" ("News / Tech" gives "NEWS_TECH"), "BOOKMARKS" when nothing is left.
std::string CategoryKeyFor(const std::string& path);

// Adds every folder with links as a category (display name its path; a category of the same
// name is reused, another key gets "_2", "_3"...) and its links as library links of it. Stops
// at the library's capacity; nothing in the library is changed or lost.
BookmarkImportCounts AddBookmarksToLibrary(const BookmarkFile& bookmarks, LibraryTables& library);

// The message that tells what an import added and what it skipped, and why.
std::string BookmarkImportReport(const BookmarkImportCounts& counts);

}  // namespace kiv
