/*
 * Builds an IconCandidate from the raw text of a link's or manifest's attributes. The sizes are
 * lower-cased and split on whitespace, each WxH token is kept as its larger side, and SVG is
 * recognised by its type or by its address's extension.
 */
#include "icons/IconCandidate.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

#include "base/Ascii.h"

namespace kiv {
namespace {

std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Partial parses and sides of zero or less are refused: "0x16" and "16x16px" give nothing.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

bool IsSvgAddress(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    // The query and fragment are cut off first, and case is ignored, so "icon.SVG?v=2" counts as
    // SVG.
    return url.size() >= 4 && ToLowerAscii(std::string(url.substr(url.size() - 4))) == ".svg";
}

}  // namespace

IconCandidate MakeCandidate(std::string url, std::string_view sizes, std::string_view type, IconSource source) {
    IconCandidate candidate{std::move(url), {}, false, ToLowerAscii(std::string(type)), source};
    std::istringstream tokens(ToLowerAscii(std::string(sizes)));
    for (std::string token; tokens >> token;) {
        if (token == "any") {
            candidate.anySize = true;
            continue;
        }
        // The split is at the first 'x', so "16x16x16" fails on its height; a token without an 'x'
        // is skipped, and "32x48" adds 48.
        const size_t x = token.find('x');
        const auto width = ParseNumber(std::string_view(token).substr(0, x));
        const auto height = x == std::string::npos ? std::nullopt : ParseNumber(std::string_view(token).substr(x + 1));
        if (width && height) candidate.sides.push_back(std::max(*width, *height));
    }
    if (candidate.type == "image/svg+xml" || IsSvgAddress(candidate.url)) candidate.anySize = true;
    return candidate;
}

}  // namespace kiv
