#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv {

// One tag of an HTML fragment, as far as a search form needs it.
struct HtmlTag {
    std::string Name;                                             // lower case; an end tag keeps its "/", as in "/form"
    std::vector<std::pair<std::string, std::string>> Attributes;  // names lower case, values decoded
    size_t Begin = 0;                                             // the "<"
    size_t End = 0;                                               // one past the ">"

    const std::string* Attribute(std::string_view name) const;
};

// The tags of a fragment in order, comments left out. Nothing for a fragment with a tag that
// is never closed.
std::optional<std::vector<HtmlTag>> ScanTags(std::string_view html);

// The text escaped for HTML: &, <, > and the double quote as entities.
std::string EscapeHtml(std::string_view text);

// The text with &, ", <, > and % written as character references, fit for a double-quoted
// attribute of a button's form (where "%%" would otherwise be taken for the default input).
std::string AttributeText(std::string_view text);

}  // namespace kiv
