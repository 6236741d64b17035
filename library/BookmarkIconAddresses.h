#pragma once

#include <vector>

#include "portal/SiteIcons.h"

namespace kiv {

struct BookmarkFolder;

// The icon addresses the bookmarks name (ICON_URI), kept for the sites their pictures gave no
// icon: the site's icon fetch asks that address first. The first bookmark of a site with an
// address gives it; a site that has an address keeps it.
void AddBookmarkIconAddresses(const std::vector<const BookmarkFolder*>& folders, const IconMap& icons,
                              IconAddressMap& addresses);

}  // namespace kiv
