/*
 * Turns a parsed bookmark file into library categories and links, then words the outcome.
 * AddBookmarksToLibrary walks folders in file order and gets one category per folder path from
 * CategoryFor. CategoryFor reuses a category with that display name or makes a key with
 * CategoryKeyFor, which KeyInUse makes unique against categories, links and buttons. A link whose
 * address is already under that key is counted, not added; links that meet a full table are
 * counted as left out. BookmarkImportReport turns the counts into a message of up to three lines.
 */
#include "library/BookmarkLibrary.h"

#include <algorithm>

#include "base/Ascii.h"
#include "base/TextFile.h"
#include "library/BookmarkFile.h"
#include "library/CountText.h"
#include "library/HtmlOfPlainText.h"
#include "portal/NewPortal.h"

namespace kiv {
namespace {

constexpr size_t MaxKeyLength = 24;

// A key counts as used if any category, library link or button names it, so a new category's key
// matches no entry already in the library.
bool KeyInUse(const LibraryTables& library, const std::string& key) {
    const auto named = [&key](const auto& entry) { return entry.Category == key; };
    return std::any_of(library.Categories.begin(), library.Categories.end(), named) ||
           std::any_of(library.LibraryLinks.begin(), library.LibraryLinks.end(), named) ||
           std::any_of(library.LibraryButtons.begin(), library.LibraryButtons.end(), named);
}

// The key of the category for a path: the one of that name, or a new one. Empty when the
// library has no room for another category.
std::string CategoryFor(LibraryTables& library, const std::string& path, int& categoriesAdded) {
    for (const CategoryEntry& category : library.Categories)
        if (category.DisplayName == path) return category.Category;
    // A path that is already a category's display name is reused even when the table is full; only
    // a new category needs room.
    if (library.Categories.IsFull()) return {};
    const std::string base = CategoryKeyFor(path);
    std::string key = base;
    // Example: a new path that also reduces to "NEWS" tries "NEWS_2", then "NEWS_3", until no
    // table uses the key.
    for (int n = 2; KeyInUse(library, key); ++n) key = base + "_" + std::to_string(n);
    library.Categories.Append(CategoryEntry{key, path});
    library.AllCategories = CategoryEntry{"", "All"};
    ++categoriesAdded;
    return key;
}

bool InLibrary(const LibraryTables& library, const std::string& key, const std::string& url) {
    return std::any_of(library.LibraryLinks.begin(), library.LibraryLinks.end(),
                       [&](const LibraryLink& link) { return link.Category == key && link.Url == url; });
}

}  // namespace

std::string CategoryKeyFor(const std::string& path) {
    std::string key;
    bool gap = false;
    for (char c : path) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c)) {
            // A gap is only recorded once the key has a character, so leading separators add no
            // "_" and trailing ones add nothing. Example: "News / Tech" keeps "News", marks a gap
            // at " / ", and adds "_" before "T", giving "News_Tech", then "NEWS_TECH".
            gap = !key.empty();
            continue;
        }
        if (key.size() >= MaxKeyLength) break;
        if (gap) key += '_';
        key += c;
        gap = false;
    }
    // Upper-casing happens last; an empty path, or one with no ASCII letters or digits, gives
    // "BOOKMARKS".
    return key.empty() ? "BOOKMARKS" : ToUpperAscii(key);
}

BookmarkImportCounts AddBookmarksToLibrary(const BookmarkFile& bookmarks, LibraryTables& library) {
    BookmarkImportCounts counts;
    // The file's own skip counts are carried over so that the report can name them next to the
    // library's.
    counts.SkippedNotWeb = bookmarks.SkippedNotWeb;
    counts.SkippedRepeated = bookmarks.SkippedRepeated;
    for (const BookmarkFolder& folder : bookmarks.Folders) {
        if (folder.Links.empty()) continue;
        const int links = static_cast<int>(folder.Links.size());
        // CategoryFor is not called while the links table is full, so no empty category is made
        // for a folder whose links could not go in.
        const std::string key =
            library.LibraryLinks.IsFull() ? std::string() : CategoryFor(library, folder.Path(), counts.CategoriesAdded);
        if (key.empty()) {
            counts.LeftOut += links;
            continue;
        }
        for (const Bookmark& bookmark : folder.Links) {
            // This check comes before the fullness check, so a link that is already there counts
            // as already in the library even when the table is full.
            if (InLibrary(library, key, bookmark.Url)) {
                ++counts.AlreadyInLibrary;
            } else if (library.LibraryLinks.IsFull()) {
                ++counts.LeftOut;
            } else {
                library.LibraryLinks.Append(LibraryLink{HtmlOfPlainText(bookmark.Title), bookmark.Url, key});
                ++counts.LinksAdded;
            }
        }
    }
    return counts;
}

std::string BookmarkImportReport(const BookmarkImportCounts& counts) {
    std::string report = "Added " + CountText(counts.LinksAdded, "link", "links") + " and " +
                         CountText(counts.CategoriesAdded, "category", "categories") + " to the library.";
    std::string reasons;
    const auto reason = [&reasons](int n, const char* one, const char* many) {
        if (n == 0) return;
        if (!reasons.empty()) reasons += ", ";
        reasons += CountText(n, one, many);
    };
    reason(counts.SkippedNotWeb, "not a web or file address", "not web or file addresses");
    reason(counts.SkippedRepeated, "twice in one folder", "twice in one folder");
    reason(counts.AlreadyInLibrary, "already in the library", "already in the library");
    const int skipped = counts.SkippedNotWeb + counts.SkippedRepeated + counts.AlreadyInLibrary;
    // The "Skipped" line appears only when a skip reason is non-zero, and reasons lists only the
    // non-zero counts, joined by commas.
    if (skipped > 0) report += CRLF + ("Skipped " + CountText(skipped, "link", "links") + ": " + reasons + ".");
    if (counts.LeftOut > 0)
        report += CRLF + ("The library is full: " + CountText(counts.LeftOut, "link was", "links were") + " left out.");
    return report;
}

}  // namespace kiv
