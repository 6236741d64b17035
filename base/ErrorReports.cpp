#include "base/ErrorReports.h"

#include "base/TextFile.h"

namespace kiv {

std::string ReaderReport(std::string_view heading, std::string_view path,
                         std::string_view pendingError, std::string_view errorDetail) {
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

}  // namespace kiv
