#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/TextFile.h"

namespace kiv {

class Notices;
class StagedFile;

// Reader report: heading, path, and the pending error text, or ErrorDetail when there is none.
std::string ReaderReport(std::string_view heading, std::string_view path, std::string_view pendingError,
                         std::string_view errorDetail);

// How a reader takes its file's bytes (see ReadFileBytes). A file that cannot be read shows the
// reader report with the heading and the system's description.
bool ReadWithReport(const std::filesystem::path& path, std::string& bytes, std::string_view heading, Notices& notices);

// Writer report: heading, path, pending error text.
std::string WriterReport(std::string_view heading, std::string_view path, std::string_view pendingError);

// How every writer puts its text into its file: staged beside it, then renamed over it (see
// StagedFile). A failure shows the writer report with the heading and leaves the file as it was.
bool StageWithReport(const TextWriter& text, StagedFile& file, const std::filesystem::path& path,
                     TextWriter::Encoding encoding, std::string_view heading, Notices& notices);
bool CommitWithReport(StagedFile& file, const std::filesystem::path& path, std::string_view heading, Notices& notices);
bool SaveWithReport(const TextWriter& text, const std::filesystem::path& path, TextWriter::Encoding encoding,
                    std::string_view heading, Notices& notices);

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
