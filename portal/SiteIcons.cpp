#include "portal/SiteIcons.h"

#include "base/Ascii.h"

namespace kiv {

std::string SiteOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t start = scheme + 3;
    std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    if (const size_t port = host.find(':'); port != std::string::npos) host.erase(port);
    host = ToLowerAscii(host);
    if (host.rfind("www.", 0) == 0) host.erase(0, 4);
    return host;
}

}  // namespace kiv
