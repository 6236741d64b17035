#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "library/LibraryTables.h"

namespace kiv {

class Notices;
class TextWriter;

// ---- Reading ----

struct SplitText {
    std::string Text;      // the text without its prefix
    std::string Category;  // upper-case key, "OTHER" without a prefix
};

// "[NEWS] Daily paper" gives " Daily paper" and "NEWS"; "[]x" and "[x" keep the whole text.
SplitText SplitCategoryPrefix(const std::string& text);

// Reads the bytes of a library file into the tables, emptying them first when clearFirst is set.
// On failure shows "Error importing file:" with the file's name and the detail, keeps what was
// added before, and returns false. errorDetail receives the description of a content fault.
bool LoadLibraryText(LibraryTables& library, std::string_view text, bool clearFirst, std::string& errorDetail,
                     Notices& notices, std::string_view fileName = {});
// The same for the file at path; a file that cannot be read fails with the system's description.
// A file read whole brings the icons of the store beside it (IconStore.h): with clearFirst in
// place of the library's, else for the sites that have none.
bool LoadLibraryFile(LibraryTables& library, const std::filesystem::path& path, bool clearFirst,
                     std::string& errorDetail, Notices& notices);

// The sites of the library's links and search buttons: those whose icons its file keeps.
std::set<std::string> SitesOfLibrary(const LibraryTables& library);

// Loads AppFolder + "kivlib1.zel" in place of the current library.
bool LoadStartupLibrary(LibraryTables& library, const std::string& appFolder, std::string& errorDetail,
                        Notices& notices);

// ---- Writing ----

// Writes the whole library as a library file that reads back to the same tables: every entry
// with its category prefix, and the categories section when there are categories. On failure
// shows "Error writing library" with the path and the system's description. The icons of its
// sites go into the store beside it, committed after it.
bool WriteLibraryFile(const LibraryTables& library, const std::filesystem::path& path, Notices& notices);

// The icons a library file's store is written from.
struct LibraryIcons {
    const IconMap& icons;
    const IconAddressMap& addresses;
};

// Writes the text of a library file (a library, an export) and the icons of `sites` into the
// store beside it, committed after it. A portal of the same name beside it (links.kiv beside
// links.zel) owns that store: it is left alone, and a warning says the icons were not written.
bool WriteLibraryWithIcons(const TextWriter& text, const std::filesystem::path& path, std::string_view heading,
                           const LibraryIcons& icons, const std::set<std::string>& sites, Notices& notices);

// The pieces of the format that the export of a portal writes too. Descriptions come as the
// lines to write: the library's carry their category prefix, the export's none.

// A one-line value written so that the field reader gives it back whole.
std::string LibraryFieldValue(std::string_view value);

// The first line of a file in the library's format.
void WriteLibraryVersionLine(TextWriter& out);

// One [BUTTON] block. The form is read back up to its first empty line, so it goes out without
// empty lines.
void WriteButtonBlock(TextWriter& out, const std::string& descriptionLine, const std::string& defaultInput,
                      const std::string& formHtml);

// The [LINKS] section: begun, one link's two lines, ended by an empty line.
void BeginLinksSection(TextWriter& out);
void WriteLinkLines(TextWriter& out, const std::string& descriptionLine, const std::string& url);
void EndSection(TextWriter& out);

}  // namespace kiv
