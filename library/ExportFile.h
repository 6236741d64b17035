#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kiv {

class Notices;
class TextWriter;
struct LibraryTables;
struct PortalDocument;

// "1 link", "0 links", "2 links".
std::string CountText(int n, const std::string& singular, const std::string& plural);

// A one-line value written so that the library file's field reader gives it back whole.
std::string ExportValue(std::string_view value);

// The first line of a file in the library's format (an export or the library itself).
inline constexpr const char* LibraryFormatVersion = "753";

// One [BUTTON] block of such a file; the description and the default input are given as their
// lines already (see ExportValue). The form is read back up to its first empty line, so it goes
// out without empty lines.
void WriteButtonBlock(TextWriter& out, const std::string& descriptionLine, const std::string& defaultInput,
                      const std::string& formHtml);

// "The library has 3 buttons and 12 links."
std::string LibrarySizeText(const LibraryTables& library);

// Writes the portal's buttons and links as a library file and reports "Exported ..." or the
// writer report. Returns whether the file was written. Values the field reader would cut or
// change (a comma, leading blanks, a leading double quote) are put in double quotes, so the
// export reads back whole; where the format cannot carry a value at all it comes back as close
// as it can: a double quote inside a quoted value as &quot;, a line break in a one-line value
// as a blank, an empty link description as one blank, and a form without its empty lines.
bool WriteExportFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices);
// The export's text as WriteExportFile writes it (UTF-8, before encoding).
std::string ExportFileText(const PortalDocument& doc);

// "Exported 2 buttons and 31 links to " followed by where.
std::string ExportedReport(const PortalDocument& doc, const std::string& where);

// The Import command: adds the file's entries to the library (reporting a failure) and then
// tells the size of the whole library. Returns whether the file was read whole.
bool ImportLibraryFile(LibraryTables& library, std::string& errorDetail, const std::filesystem::path& path,
                       Notices& notices);

}  // namespace kiv
