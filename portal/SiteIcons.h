#pragma once

#include <map>
#include <set>
#include <string>

#include "base/AddressParts.h"

namespace kiv {

struct PortalDocument;

// The size at which icons are kept: twice the size they are shown at on the page, for screens
// with more pixels than points.
inline constexpr int IconSideOnPage = 20;
inline constexpr int IconSide = 2 * IconSideOnPage;

// The portal's site icons: a site (SiteOf) to its icon, a PNG of IconSide pixels square.
using IconMap = std::map<std::string, std::string>;

// For a site without an icon yet: the http or https address a bookmark named for its icon, which
// the site's icon fetch asks before the site itself.
using IconAddressMap = std::map<std::string, std::string>;

// The sites of the portal's links and search boxes that are not deleted: those whose icons it keeps.
std::set<std::string> SitesOfPortal(const PortalDocument& doc);

// Gives `to` the icon of the site, or else its address, when `to` has neither and `from` has it:
// a link taken from one file into another brings its icon along.
void CarrySiteIcon(const std::string& site, const IconMap& fromIcons, const IconAddressMap& fromAddresses,
                   IconMap& toIcons, IconAddressMap& toAddresses);

}  // namespace kiv
