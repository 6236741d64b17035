/*
 * Finds page links that lead to this machine or its network, and words the notice shown before the
 * first publish. LinkValues pulls out every href, src and action value, and IsPrivateAddress tests
 * each one. PrivateLinks returns the matches once each, in page order.
 */
#include "html/PrivateLinks.h"

#include <algorithm>
#include <optional>

#include "base/AddressParts.h"
#include "base/Ascii.h"

namespace kiv {
namespace {

std::string Lower(std::string_view text) { return ToLowerAscii(std::string(text)); }

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsPrivateHost(const std::string& host) {
    // Counts loopback and the .localhost, .local and .lan suffixes. A colon marks IPv6, where
    // fe80: and fc/fd prefixes count. For IPv4, 10/8, 172.16 to 172.31, 192.168 and 169.254 count.
    if (IsLoopbackHost(host) || EndsWith(host, ".localhost") || EndsWith(host, ".local") || EndsWith(host, ".lan"))
        return true;
    const bool ipv6 = host.find(':') != std::string::npos;
    if (ipv6) return host.starts_with("fe80:") || host.starts_with("fc") || host.starts_with("fd");
    int ip[4];
    if (!ParseIpv4(host, ip)) return false;
    return ip[0] == 10 || (ip[0] == 172 && ip[1] >= 16 && ip[1] <= 31) || (ip[0] == 192 && ip[1] == 168) ||
           (ip[0] == 169 && ip[1] == 254);
}

// Each value of href=, src= and action= in the page, quoted or not.
std::vector<std::string_view> LinkValues(std::string_view page) {
    std::vector<std::string_view> values;
    // Names are searched in a lowered copy so they match in any case, while the values are cut
    // from the original page and keep their case.
    const std::string lower = Lower(page);
    for (const std::string_view name : {" href=", " src=", " action="}) {
        for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
            size_t start = at + name.size();
            if (start >= page.size()) break;
            const char quote = page[start];
            const bool quoted = quote == '"' || quote == '\'';
            if (quoted) ++start;
            // A quoted value ends at its matching quote, an unquoted one at whitespace or '>'.
            // With no end found, the value runs to the end of the page.
            const size_t end = quoted ? page.find(quote, start) : page.find_first_of(" \t\r\n>", start);
            values.push_back(page.substr(start, (end == std::string_view::npos ? page.size() : end) - start));
        }
    }
    return values;
}

}  // namespace

bool IsPrivateAddress(std::string_view address) {
    // "file:" counts in any letter case; any other address needs an authority whose host is
    // private.
    if (Lower(address.substr(0, 5)) == "file:") return true;
    const std::optional<AddressParts> parts = SplitAddress(address);
    return parts && parts->authority && IsPrivateHost(parts->host);
}

std::vector<std::string> PrivateLinks(std::string_view page) {
    std::vector<std::pair<size_t, std::string_view>> found;  // place in the page, address
    for (const std::string_view value : LinkValues(page))
        if (IsPrivateAddress(value)) found.emplace_back(size_t(value.data() - page.data()), value);
    // Each value is a view into page, so its offset is its place. Sorting merges the three
    // attribute passes back into page order, and duplicates keep their first place.
    std::sort(found.begin(), found.end());
    std::vector<std::string> links;
    for (const auto& [place, address] : found)
        if (std::find(links.begin(), links.end(), address) == links.end()) links.emplace_back(address);
    return links;
}

std::string FirstPublishNotice(const std::string& where, const std::vector<std::string>& privateLinks) {
    std::string text = "The page will be readable at " + where +
                       ", and with it every address it links to, by everyone who can read there.";
    if (privateLinks.empty()) return text;
    // Example: 23 links give 20 listed lines and then "and 3 more".
    constexpr size_t Shown = 20;
    text += "\r\nThese links lead to this machine or its own network:";
    for (size_t k = 0; k < std::min(Shown, privateLinks.size()); ++k) text += "\r\n  " + privateLinks[k];
    if (privateLinks.size() > Shown) text += "\r\n  and " + std::to_string(privateLinks.size() - Shown) + " more";
    return text;
}

}  // namespace kiv
