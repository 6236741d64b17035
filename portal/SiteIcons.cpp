#include "portal/SiteIcons.h"

#include "base/Ascii.h"
#include "portal/PortalDocument.h"
#include "portal/SearchAddress.h"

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

std::set<std::string> SitesOfPortal(const PortalDocument& doc) {
    std::set<std::string> sites;
    for (const Link& link : doc.Links)
        if (!IsDeleted(link)) sites.insert(SiteOf(link.Url));
    for (const Button& button : doc.Buttons)
        if (!IsDeleted(button))
            if (const auto search = SearchAddressOfForm(button.FormHtml)) sites.insert(SiteOf(search->Action));
    return sites;
}

void CarrySiteIcon(const std::string& site, const IconMap& fromIcons, const IconAddressMap& fromAddresses,
                   IconMap& toIcons, IconAddressMap& toAddresses) {
    if (toIcons.contains(site)) return;
    if (const auto icon = fromIcons.find(site); icon != fromIcons.end()) toIcons.emplace(site, icon->second);
    else if (const auto address = fromAddresses.find(site); address != fromAddresses.end())
        toAddresses.try_emplace(site, address->second);
}

}  // namespace kiv
