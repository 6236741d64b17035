#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "portal/SiteIcons.h"

namespace kiv {

class Notices;
struct BookmarkFolder;
struct LibraryTables;

// The Import command, for the two kinds of file it takes. Each adds the file's entries to the
// library, reports a failure or what was added, and then tells the size of the whole library.

// A library file. Returns whether the file was read whole; errorDetail receives the description
// of a content fault.
bool ImportLibraryFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path,
                       Notices& notices);

// How the caller turns the bookmarks' pictures into icons (AddBookmarkIcons, or the editor's
// AddBookmarkIconImages): the decoders live above this layer.
using BookmarkIconReader =
    std::function<void(const std::vector<const BookmarkFolder*>& folders, IconMap& icons, IconAddressMap& addresses)>;

// A bookmark file or another start page's configuration: its folders (groups) become
// categories, and the icons of its links join the library's. Returns whether the file could be
// read.
bool ImportBookmarkFile(LibraryTables& library, const std::filesystem::path& path, Notices& notices,
                        const BookmarkIconReader& readIcons);

// Any file the command takes, told by its content: a browser's bookmark file, a library file
// (its first line a number; a file that cannot be read is reported as one), or another start
// page's configuration.
bool ImportFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path, Notices& notices,
                const BookmarkIconReader& readIcons);

// "The library has 3 buttons and 12 links."
std::string LibrarySizeText(const LibraryTables& library);

}  // namespace kiv
