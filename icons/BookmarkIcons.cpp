/*
 * Walks every bookmark of the given folders and gives each site the first picture that decodes
 * into a stored PNG icon. AddBookmarkIconAddresses runs only after the loop, so it sees which
 * sites are still without an icon.
 */
#include "icons/BookmarkIcons.h"

#include <optional>
#include <string>

#include "icons/IconDataUri.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkIconAddresses.h"

namespace kiv {

void AddBookmarkIcons(const std::vector<const BookmarkFolder*>& folders, IconMap& icons, IconAddressMap& addresses) {
    for (const BookmarkFolder* folder : folders)
        for (const Bookmark& bookmark : folder->Links) {
            if (bookmark.IconData.empty()) continue;
            const std::string site = SiteOf(bookmark.Url);
            // A site already in the map, from an earlier bookmark or from the caller, is not
            // decoded again.
            if (icons.count(site) != 0) continue;
            std::string why;
            if (std::optional<std::string> png = PngFromDataUri(bookmark.IconData, IconSide, why))
                icons.emplace(site, std::move(*png));
        }
    AddBookmarkIconAddresses(folders, icons, addresses);
}

}  // namespace kiv
