#include "icons/IconLinks.h"

#include <gumbo.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <sstream>

#include "base/Ascii.h"
#include "icons/UrlResolver.h"

namespace kiv {
namespace {

constexpr int AppleTouchIconSide = 180;

std::string_view Attribute(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute ? attribute->value : "";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && ToLowerAscii(std::string(text.substr(0, prefix.size()))) == prefix;
}

size_t FindEndTag(std::string_view html, size_t from, const std::string& name) {
    for (size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2))
        if (StartsWithNoCase(html.substr(at + 2), name)) return at;
    return std::string_view::npos;
}

// The head of the page: the text up to </head> or the first tag that cannot stand in a head
// (<body>, <div>, ...). The HTML parser's time grows with the square of the nesting, and a
// hostile page can nest deep; a head's elements never nest, so what is read stays quick. The
// text of scripts, styles, titles and comments is passed over, so a tag written in it does not
// end the head early. Browsers also honour icon links in the body; sites do not put them there.
std::string_view HeadOf(std::string_view html) {
    static constexpr std::string_view HeadTags[] = {"html", "head", "meta", "link", "base"};
    static constexpr std::string_view TextTags[] = {"title", "style", "script", "noscript"};
    for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        const std::string_view rest = html.substr(at + 1);
        if (StartsWithNoCase(rest, "!--")) {
            at = html.find("-->", at);
            if (at == std::string_view::npos) break;
            continue;
        }
        if (StartsWithNoCase(rest, "/head")) return html.substr(0, at);
        if (rest.empty() || !IsAsciiLetter(rest[0])) continue;  // an end tag, a doctype, a stray "<"
        size_t nameEnd = 0;
        while (nameEnd < rest.size() && (IsAsciiLetter(rest[nameEnd]) || IsAsciiDigit(rest[nameEnd]))) ++nameEnd;
        const std::string name = ToLowerAscii(std::string(rest.substr(0, nameEnd)));
        if (std::find(std::begin(TextTags), std::end(TextTags), name) != std::end(TextTags)) {
            at = FindEndTag(html, at, name);
            if (at == std::string_view::npos) break;
        } else if (std::find(std::begin(HeadTags), std::end(HeadTags), name) == std::end(HeadTags)) {
            return html.substr(0, at);
        }
    }
    return html;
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
    const std::string_view head = HeadOf(html);
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
        gumbo_parse_with_options(&kGumboDefaultOptions, head.data(), head.size()),
        [](GumboOutput* parsed) { gumbo_destroy_output(&kGumboDefaultOptions, parsed); });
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
