/*
 * Parses HTML with gumbo and, before that, bounds how deeply a text nests. NestingWithinBounds
 * walks the text tag by tag, using EndOfMarkup to skip comments and declarations and ReadTag to
 * take each tag's name and step past its attributes. Its result decides whether a text should
 * reach ParseHtml.
 */
#include "library/HtmlParser.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "base/Ascii.h"

namespace kiv {

ParsedHtml ParseHtml(std::string_view text) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return ParsedHtml(gumbo_parse_with_options(&options, text.data(), text.size()),
                      [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
}

size_t EndOfMarkup(std::string_view text, size_t at) {
    if (text.substr(at, 4) == "<!--") {
        // Both are comments that close at once, so "<!-->" at 0 ends at 5.
        if (text.substr(at, 5) == "<!-->") return at + 5;
        if (text.substr(at, 6) == "<!--->") return at + 6;
        // npos is the largest value, so min picks whichever closer occurs first. "<!--a-->" at 0
        // finds it at 5; the ">" at 7 gives 8.
        const size_t close = std::min(text.find("-->", at + 4), text.find("--!>", at + 4));
        return close == std::string_view::npos ? text.size() : text.find('>', close) + 1;
    }
    const size_t close = text.find('>', at);
    return close == std::string_view::npos ? text.size() : close + 1;
}

size_t ReadTag(std::string_view text, size_t at, std::string& name) {
    name.clear();
    while (at < text.size() && !IsHtmlSpace(text[at]) && text[at] != '>' && text[at] != '/') {
        // Capping the name bounds its size for any input; longer names compare by their first 16
        // characters.
        if (name.size() < 16) name += LowerAscii(text[at]);
        ++at;
    }
    while (at < text.size() && text[at] != '>') {
        // Any character other than "=" is skipped; only a quote that opens a value is honoured.
        if (text[at++] != '=') continue;
        while (at < text.size() && IsHtmlSpace(text[at])) ++at;
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
            const size_t close = text.find(text[at], at + 1);
            at = close == std::string_view::npos ? text.size() : close + 1;
        }
    }
    return at + 1;
}

bool NestingWithinBounds(std::string_view text, size_t maxDepth) {
    static const std::set<std::string, std::less<>> notNesting{
        "dt",   "dd",   "p",   "li",    "hr",    "br",     "meta",  "link", "img",    "input",
        "area", "base", "col", "embed", "param", "source", "track", "wbr",  "keygen", "option"};
    std::vector<std::string> open;
    std::string name;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const bool endTag = at + 1 < text.size() && text[at + 1] == '/';
        const size_t nameAt = at + (endTag ? 2 : 1);
        if (nameAt >= text.size()) break;
        if (text[nameAt] == '!' || text[nameAt] == '?') {
            at = EndOfMarkup(text, at);
            continue;
        }
        // A "<" before a non-letter is text, so the scan moves on by one character.
        if (!IsAsciiLetter(text[nameAt])) {
            ++at;
            continue;
        }
        at = ReadTag(text, nameAt, name);
        if (endTag) {
            if (!open.empty() && open.back() == name) open.pop_back();
        } else if (!notNesting.count(name)) {
            open.push_back(name);
            // With maxDepth 2, "<div><div><div>" fails at the third open tag.
            if (open.size() > maxDepth) return false;
        }
    }
    return true;
}

}  // namespace kiv
