#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kiv {

class Notices;
struct AppState;
struct PortalDocument;

// "1 link", "0 links", "2 links".
std::string CountText(int n, const std::string& singular, const std::string& plural);

// Writes the portal's buttons and links as a library file and reports "Exported ..." or the
// writer report. Values the field reader would cut or change are put in double quotes, so the
// export reads back whole. Returns whether the file was written.
bool WriteExportFile(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices);

// The Import command: adds the file's entries to the library (reporting a failure) and then
// tells the size of the whole library. Returns whether the file was read whole.
bool ImportLibraryFile(AppState& state, const std::filesystem::path& path, Notices& notices);

}  // namespace kiv
