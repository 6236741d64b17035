#include "library/HtmlOfPlainText.h"

#include "base/Ascii.h"
#include "library/BookmarkFile.h"

namespace kiv {
namespace {

bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// "<" opens markup before a letter, "/", "!" or "?"; before anything else it is text.
bool OpensMarkup(std::string_view rest) {
    return rest.size() > 1 && (IsAsciiLetter(rest[1]) || rest[1] == '/' || rest[1] == '!' || rest[1] == '?');
}

// Whether a browser would read the "&" at the start of rest as a character reference. The
// named references (some without ";") are many, so the HTML parser itself decides.
bool StartsReference(std::string_view rest) {
    size_t end = 1;
    if (end < rest.size() && rest[end] == '#') ++end;
    while (end < rest.size() && IsAsciiAlnum(rest[end])) ++end;
    if (end == 1) return false;
    if (end < rest.size() && rest[end] == ';') ++end;
    const std::string_view candidate = rest.substr(0, end);
    return PlainTextOfHtml(candidate) != candidate;
}

}  // namespace

std::string HtmlOfPlainText(std::string_view plain) {
    std::string html;
    html.reserve(plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        const std::string_view rest = plain.substr(i);
        if (plain[i] == '<' && OpensMarkup(rest)) html += "&lt;";
        else if (plain[i] == '&' && StartsReference(rest)) html += "&amp;";
        else html += plain[i];
    }
    return html;
}

}  // namespace kiv
