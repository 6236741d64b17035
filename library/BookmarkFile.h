#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class Notices;

// A bookmark as the browser showed it: its title as plain text (entities decoded, blanks
// collapsed, never empty) and its address. Browsers keep the site's icon with it: its picture
// as a data URI, and the address it came from (an http or https address, for a later fetch);
// either may be empty. The picture is decoded where icons are (the bookmark file does not).
struct Bookmark {
    std::string Title;
    std::string Url;
    std::string IconData;     // ICON: "data:image/png;base64,..." as the file has it
    std::string IconAddress;  // ICON_URI
    bool operator==(const Bookmark&) const = default;
};

// A folder of the bookmark file, named by the path of folder names from the top.
struct BookmarkFolder {
    std::vector<std::string> Names;  // {"News", "Tech"}
    std::vector<Bookmark> Links;     // its own links, not those of its subfolders

    std::string Path() const;  // "News / Tech"
};

// What a bookmark file holds. Folders stand in the order the file opens them, parents before
// their subfolders; folders of the same path are one folder. Links outside any folder are
// in the folder "Bookmarks".
struct BookmarkFile {
    std::string Title = "Bookmarks";  // the file's <H1>, else its <TITLE>, as plain text
    std::vector<BookmarkFolder> Folders;
    int SkippedNotWeb = 0;    // bookmarklets, browser places and other addresses a page must not get
    int SkippedRepeated = 0;  // an address that stood in its folder already
    // Links of a dashboard's configuration whose address needs a variable the environment does
    // not define, and those variables' names in the order they were met.
    int SkippedPlaceholder = 0;
    std::vector<std::string> MissingVariables;

    int LinkCount() const;
};

inline constexpr const char* LooseBookmarksFolder = "Bookmarks";

// Whether the text opens as a bookmark file does: "<!DOCTYPE NETSCAPE-Bookmark-file-1>" in any
// case, after an optional byte order mark, blanks and comments.
bool LooksLikeBookmarkFile(std::string_view text);

// Whether the file opens as a bookmark file (false when it cannot be read).
bool IsBookmarkFile(const std::filesystem::path& path);

// Reads the bookmarks of a file's text. Returns false with errorDetail "Not a bookmark file"
// for any other text.
bool ParseBookmarks(std::string_view text, BookmarkFile& bookmarks, std::string& errorDetail);

// Reads the bookmarks of a file's text; on failure shows "Error importing file:" with the
// file's name and the reason and returns false.
bool ReadBookmarkText(std::string_view text, BookmarkFile& bookmarks, Notices& notices, std::string_view fileName = {});
// The same for the file at path; a file that cannot be read fails with the system's description.
bool ReadBookmarkFile(const std::filesystem::path& path, BookmarkFile& bookmarks, Notices& notices);

// The addresses a bookmark may keep: http, https, ftp and file.
bool IsWebOrFileAddress(std::string_view url);

// The text a piece of HTML shows: tags removed, entities decoded, blanks collapsed.
std::string PlainTextOfHtml(std::string_view html);

}  // namespace kiv
