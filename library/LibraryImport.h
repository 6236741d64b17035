#pragma once

#include <filesystem>
#include <string>

namespace kiv {

class Notices;
struct LibraryTables;

// The Import command, for the two kinds of file it takes. Each adds the file's entries to the
// library, reports a failure or what was added, and then tells the size of the whole library.

// A library file. Returns whether the file was read whole; errorDetail receives the description
// of a content fault.
bool ImportLibraryFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path,
                       Notices& notices);

// A bookmark file: its folders become categories. Returns whether the file could be read.
bool ImportBookmarkFile(LibraryTables& library, const std::filesystem::path& path, Notices& notices);

// "The library has 3 buttons and 12 links."
std::string LibrarySizeText(const LibraryTables& library);

}  // namespace kiv
