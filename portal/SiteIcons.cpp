/*
 * Gathers the sites whose icons a portal keeps and carries one site's icon, or its address,
 * between two files' maps. Sites come from links and buttons that are not deleted; a button counts
 * only when its form reads back as a search address, by that address's action.
 */
#include "portal/SiteIcons.h"

#include "portal/PortalDocument.h"
#include "portal/SearchAddress.h"

namespace kiv {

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
    // Anything `to` already has wins: an icon is never replaced, and try_emplace keeps an address
    // already there.
    if (toIcons.contains(site)) return;
    if (const auto icon = fromIcons.find(site); icon != fromIcons.end()) toIcons.emplace(site, icon->second);
    else if (const auto address = fromAddresses.find(site); address != fromAddresses.end())
        toAddresses.try_emplace(site, address->second);
}

}  // namespace kiv
