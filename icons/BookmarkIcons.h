#pragma once

#include <vector>

#include "portal/SiteIcons.h"

namespace kiv {

struct BookmarkFolder;

// The icons the bookmarks carry, as the portal keeps them: one for each site (the first
// bookmark of a site with a picture gives it), fitted into IconSide and written as PNG. A site
// that has an icon keeps it; a picture that cannot be decoded is passed over, the link shows
// its letters. A site left without an icon keeps the address of its icon that a bookmark names
// (AddBookmarkIconAddresses).
void AddBookmarkIcons(const std::vector<const BookmarkFolder*>& folders, IconMap& icons, IconAddressMap& addresses);

}  // namespace kiv
