#pragma once

#include <vector>

#include "icons/SiteIconFetch.h"

namespace kiv {

// The icons of many sites as SiteIconFetch::Run fetches them, but the icon addresses bookmarks
// named (IconSite::iconAddress) are asked first, side by side: a site whose named icon comes and
// decodes is done without asking the site itself; every other site goes on to Run. Results come
// in the order of `sites`, and onSite hears of each site once.
std::vector<SiteIconResult> FetchSiteIcons(SiteIconFetch& fetch, const std::vector<IconSite>& sites, IconMap& icons,
                                           const SiteIconFetch::OnSite& onSite = {});

}  // namespace kiv
