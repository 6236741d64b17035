#include "icons/IconLinks.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <sstream>

#include "base/Ascii.h"
#include "icons/UrlResolver.h"
#include "library/HtmlParser.h"

namespace kiv {
namespace {

constexpr int AppleTouchIconSide = 180;
// A head's elements do not nest; a page whose head nests deeper is not read.
constexpr size_t MaxHeadNesting = 32;

std::string_view Attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute ? attribute->value : "";
}

// Where the end tag of a raw text element (</script>, ...) starts, from `from` on; the end of
// the text when there is none.
size_t EndTagAt(std::string_view html, size_t from, std::string_view name) {
    std::string found;
    for (size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        ReadTag(html, at + 2, found);
        if (found == name) return at;
    }
    return html.size();
}

// The head of the page as the parser is to read it: the text up to </head> or the first tag that
// cannot stand in a head (<body>, <div>, ...), each tag read whole with its quoted values. The
// HTML parser's time and memory grow with the nesting, and a hostile page can nest deep; a
// head's elements never nest, so what is read stays small. The text inside titles, styles,
// scripts and noscript elements is left out: a tag written in it does not end the head, and the
// markup inside <noscript>, which a browser running scripts never reads, cannot reach the
// parser. Browsers also honour icon links in the body; sites do not put them there.
std::string HeadOf(std::string_view html) {
    static constexpr std::string_view HeadTags[] = {"html", "head", "meta", "link", "base"};
    static constexpr std::string_view TextTags[] = {"title", "style", "script", "noscript"};
    std::string head;
    std::string name;
    size_t kept = 0;  // the text from here on is copied into the head when it ends
    size_t at = 0;
    for (; (at = html.find('<', at)) != std::string_view::npos;) {
        const bool endTag = at + 1 < html.size() && html[at + 1] == '/';
        const size_t nameAt = at + (endTag ? 2 : 1);
        if (nameAt >= html.size()) break;
        if (html[nameAt] == '!' || html[nameAt] == '?') {
            at = EndOfMarkup(html, at);
            continue;
        }
        if (!IsAsciiLetter(html[nameAt])) {
            ++at;
            continue;
        }
        const size_t tagEnd = std::min(ReadTag(html, nameAt, name), html.size());
        if (endTag) {
            if (name == "head") break;
            at = tagEnd;
        } else if (std::ranges::find(TextTags, name) != std::end(TextTags)) {
            head.append(html.substr(kept, tagEnd - kept));
            at = kept = EndTagAt(html, tagEnd, name);
        } else if (std::ranges::find(HeadTags, name) != std::end(HeadTags)) {
            at = tagEnd;
        } else {
            break;
        }
    }
    head.append(html.substr(kept, std::min(at, html.size()) - kept));
    return head;
}

// Every element of the tree in document order.
template <typename Visit>
void ForEachElement(const GumboNode* root, Visit visit) {
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) continue;  // a <template>'s content is inert
        visit(node->v.element);
        const GumboVector& children = node->v.element.children;
        for (unsigned i = children.length; i-- > 0;) pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
}

struct IconLink {
    std::string_view href, sizes, type;
    IconSource source;
};

// Sizes as the ranking reads them: an apple-touch-icon without sizes is drawn for 180 pixels.
std::vector<int> RankedSides(const IconCandidate& candidate) {
    if (candidate.sides.empty() && candidate.source == IconSource::AppleTouch) return {AppleTouchIconSide};
    return candidate.sides;
}

// Smaller ranks better: the group first, then the size within it.
std::pair<int, int> RankOf(const IconCandidate& candidate, int wantedSize) {
    const std::vector<int> sides = RankedSides(candidate);
    int smallestFitting = INT_MAX;
    for (int side : sides)
        if (side >= wantedSize) smallestFitting = std::min(smallestFitting, side);
    if (smallestFitting != INT_MAX) return {0, smallestFitting};
    if (candidate.anySize) return {1, 0};
    if (sides.empty()) return {2, 0};
    return {3, -*std::max_element(sides.begin(), sides.end())};
}

}  // namespace

PageIcons IconLinksOfPage(std::string_view html, std::string_view pageUrl) {
    const std::string head = HeadOf(html);
    if (!NestingWithinBounds(head, MaxHeadNesting)) return {};
    const ParsedHtml output = ParseHtml(head);
    // The first <base href> holds for the whole page, links before it too.
    std::optional<std::string> base;
    std::vector<IconLink> links;
    std::optional<std::string_view> manifestHref;
    ForEachElement(output->root, [&](const GumboElement& element) {
        if (element.tag == GUMBO_TAG_BASE && !base && gumbo_get_attribute(&element.attributes, "href"))
            base = ResolveUrl(pageUrl, Attribute(element, "href")).value_or(std::string(pageUrl));
        if (element.tag != GUMBO_TAG_LINK || Attribute(element, "href").empty()) return;
        std::istringstream tokens(ToLowerAscii(std::string(Attribute(element, "rel"))));
        for (std::string token; tokens >> token;) {
            if (token == "manifest" && !manifestHref) manifestHref = Attribute(element, "href");
            const bool appleTouch = token == "apple-touch-icon" || token == "apple-touch-icon-precomposed";
            if (token != "icon" && !appleTouch) continue;
            links.push_back({Attribute(element, "href"), Attribute(element, "sizes"), Attribute(element, "type"),
                             appleTouch ? IconSource::AppleTouch : IconSource::Link});
            break;
        }
    });

    const std::string documentBase = base.value_or(std::string(pageUrl));
    PageIcons icons;
    for (const IconLink& link : links)
        if (auto url = ResolveUrl(documentBase, link.href))
            icons.icons.push_back(MakeCandidate(std::move(*url), link.sizes, link.type, link.source));
    if (manifestHref) icons.manifestUrl = ResolveUrl(documentBase, *manifestHref);
    return icons;
}

std::optional<IconCandidate> FaviconOf(std::string_view pageUrl) {
    auto url = ResolveUrl(pageUrl, "/favicon.ico");
    if (!url) return std::nullopt;
    return MakeCandidate(std::move(*url), "", "", IconSource::Favicon);
}

std::vector<IconCandidate> RankIcons(std::vector<IconCandidate> candidates, int wantedSize) {
    std::stable_sort(candidates.begin(), candidates.end(), [wantedSize](const auto& a, const auto& b) {
        return RankOf(a, wantedSize) < RankOf(b, wantedSize);
    });
    std::set<std::string> seen;
    std::erase_if(candidates, [&seen](const IconCandidate& candidate) { return !seen.insert(candidate.url).second; });
    return candidates;
}

}  // namespace kiv
