#pragma once

#include <filesystem>
#include <string>

namespace kiv {

class Notices;
struct PortalDocument;

// Writes the portal's buttons and links as a library file and reports "Exported ..." or the
// writer report. Returns whether the file was written. Values the field reader would cut or
// change (a comma, leading blanks, a leading double quote) are put in double quotes, so the
// export reads back whole; where the format cannot carry a value at all it comes back as close
// as it can: a double quote inside a quoted value as &quot;, a line break in a one-line value
// as a blank, an empty link description as one blank, and a form without its empty lines. The
// icons of the portal's sites go into the store beside it (IconStore.h), for the library that
// imports it.
bool WriteExportFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices);
// The export's text as WriteExportFile writes it (UTF-8, before encoding).
std::string ExportFileText(const PortalDocument& doc);

// "Exported 2 buttons and 31 links to " followed by where.
std::string ExportedReport(const PortalDocument& doc, const std::string& where);

}  // namespace kiv
