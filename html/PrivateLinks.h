#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// Whether an address leads somewhere only this machine or its own network can reach: file:,
// localhost and 127.x, 10.x, 172.16-31.x, 192.168.x, 169.254.x, ::1, fc00::/7, fe80::, a name
// ending in ".local" or ".lan".
bool IsPrivateAddress(std::string_view address);

// The addresses a page links to (href, src and action) that are private, each once, in the
// order the page has them: what a published page would show to everyone who can read it.
std::vector<std::string> PrivateLinks(std::string_view page);

// The notice before a first publish to somewhere that is not this machine: the page's links
// become readable there; private links are listed (at most 20, then how many more).
std::string FirstPublishNotice(const std::string& where, const std::vector<std::string>& privateLinks);

}  // namespace kiv
