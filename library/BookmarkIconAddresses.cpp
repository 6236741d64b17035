/*
 * Collects an icon address for each site that has no icon yet, walking the folders and their links
 * in order.
 */
#include "library/BookmarkIconAddresses.h"

#include <string>

#include "library/BookmarkFile.h"

namespace kiv {

void AddBookmarkIconAddresses(const std::vector<const BookmarkFolder*>& folders, const IconMap& icons,
                              IconAddressMap& addresses) {
    for (const BookmarkFolder* folder : folders)
        for (const Bookmark& bookmark : folder->Links) {
            if (bookmark.IconAddress.empty()) continue;
            std::string site = SiteOf(bookmark.Url);
            // try_emplace keeps any address the map already holds, so the first bookmark of a site
            // wins.
            if (!icons.contains(site)) addresses.try_emplace(std::move(site), bookmark.IconAddress);
        }
}

}  // namespace kiv
