#pragma once

#include <string_view>

namespace kiv {

// Takes the next line off the front of `text` and gives it without its CR LF (or the LF alone an
// editor may leave); the last line needs no line end.
inline std::string_view TakeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace kiv
