#pragma once

#include <string>
#include <string_view>

namespace kiv {

// Reader report: heading, path, and the pending error text, or ErrorDetail when there is none.
std::string ReaderReport(std::string_view heading, std::string_view path,
                         std::string_view pendingError, std::string_view errorDetail);

// Writer report: heading, path, pending error text.
std::string WriterReport(std::string_view heading, std::string_view path, std::string_view pendingError);

namespace heading {
inline constexpr const char* ReadingIni = "Error reading INI file:";
inline constexpr const char* ReadingPortal = "Error reading portal file:";
inline constexpr const char* Importing = "Error importing file:";
inline constexpr const char* ReadingV101 = "Error reading V1.01 portal file";
inline constexpr const char* WritingPortal = "Error writing portal";  // also the settings file
inline constexpr const char* WritingHtml = "Error writing HTML";
inline constexpr const char* Exporting = "Error exporting links and buttons";
inline constexpr const char* WritingLibrary = "Error writing library";
inline constexpr const char* ExportingBookmarks = "Error exporting bookmarks";
}  // namespace heading

}  // namespace kiv
