/*
 * Formats failure reports as heading, path and error joined by CR LF. It wraps reading, staging
 * and committing so that each failure shows its report through Notices::ShowWarning and returns
 * false, while success shows nothing. The reader report differs only in falling back to a detail
 * when no error is pending.
 */
#include "base/ErrorReports.h"

#include "base/AtomicFile.h"
#include "base/Notices.h"

namespace kiv {

std::string ReaderReport(std::string_view heading, std::string_view path, std::string_view pendingError,
                         std::string_view errorDetail) {
    // The pending error wins; the detail shows only when it is empty.
    return WriterReport(heading, path, pendingError.empty() ? errorDetail : pendingError);
}

std::string WriterReport(std::string_view heading, std::string_view path, std::string_view pendingError) {
    std::string report(heading);
    report += CRLF;
    report += path;
    report += CRLF;
    report += pendingError;
    return report;
}

bool StageWithReport(const TextWriter& text, StagedFile& file, const std::filesystem::path& path,
                     TextWriter::Encoding encoding, std::string_view heading, Notices& notices) {
    std::string error;
    if (text.Stage(file, path, encoding, error)) return true;
    notices.ShowWarning(WriterReport(heading, path.string(), error));
    return false;
}

bool ReadWithReport(const std::filesystem::path& path, std::string& bytes, std::string_view heading, Notices& notices) {
    std::string error;
    if (ReadFileBytes(path, bytes, error)) return true;
    // With an empty detail this is the writer report with the read error.
    notices.ShowWarning(ReaderReport(heading, path.string(), error, ""));
    return false;
}

bool CommitWithReport(StagedFile& file, const std::filesystem::path& path, std::string_view heading, Notices& notices) {
    std::string error;
    if (file.Commit(error)) return true;
    notices.ShowWarning(WriterReport(heading, path.string(), error));
    return false;
}

bool SaveWithReport(const TextWriter& text, const std::filesystem::path& path, TextWriter::Encoding encoding,
                    std::string_view heading, Notices& notices) {
    StagedFile file;
    // The && short-circuit skips Commit after a failed Stage, so only one warning shows.
    return StageWithReport(text, file, path, encoding, heading, notices) &&
           CommitWithReport(file, path, heading, notices);
}

}  // namespace kiv
