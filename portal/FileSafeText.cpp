#include "portal/FileSafeText.h"

#include <algorithm>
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

// One pass over the characters: find_first_of would look each one up in the set with a call of its own.
bool IsSingleLine(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
}

bool IsBlockWithoutEmptyLines(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const bool lineEnd = text[i] == '\r' || text[i] == '\n';
        if (!lineEnd) continue;
        // Only CR LF between two lines that are not empty.
        const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (!crLf || i == 0 || i + 2 >= text.size() || text[i + 2] == '\r' || text[i + 2] == '\n') return false;
        ++i;
    }
    return true;
}

}  // namespace kiv
