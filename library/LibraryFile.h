#pragma once

#include <filesystem>
#include <string>

#include "library/LibraryTables.h"

namespace kiv {

class Notices;

struct SplitText {
    std::string Text;      // the text without its prefix
    std::string Category;  // upper-case key, "OTHER" without a prefix
};

// "[NEWS] Daily paper" gives " Daily paper" and "NEWS"; "[]x" and "[x" keep the whole text.
SplitText SplitCategoryPrefix(const std::string& text);

// Reads a library file into the tables, emptying them first when clearFirst is set. On failure
// shows "Error importing file:" with the path and the detail, keeps what was added before, and
// returns false. errorDetail receives the description of a content fault.
bool LoadLibraryFile(LibraryTables& library, const std::filesystem::path& path, bool clearFirst,
                     std::string& errorDetail, Notices& notices);

// Loads AppFolder + "kivlib1.zel" in place of the current library.
bool LoadStartupLibrary(LibraryTables& library, const std::string& appFolder, std::string& errorDetail,
                        Notices& notices);

}  // namespace kiv
