#include "portal/FileSafeText.h"

#include <vector>

#include "base/TextFile.h"

namespace kiv {
namespace {

// Lines as the file reader sees them: CR LF, a lone CR and a lone LF each end a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string Join(const std::vector<std::string_view>& lines, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += separator;
        joined += lines[i];
    }
    return joined;
}

}  // namespace

std::string SingleLine(std::string_view text) { return Join(SplitLines(text), " "); }

std::string WithoutEmptyLines(std::string_view text) {
    std::vector<std::string_view> kept;
    for (const std::string_view line : SplitLines(text))
        if (!line.empty()) kept.push_back(line);
    return Join(kept, CRLF);
}

}  // namespace kiv
