/*
 * Turns the data-URI pictures that bookmarks carry into stored icons keyed by site, then passes
 * the folders and the icons on to AddBookmarkIconAddresses. ImageOfDataUri takes the bytes from
 * ImageFromDataUri and lets Qt decode them. AddBookmarkIconImages walks the folders in the order
 * given, so the first bookmark of a site whose picture decodes sets that site's icon.
 */
#include "gui/BookmarkIconImages.h"

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>
#include <string_view>

#include "base/DataUri.h"
#include "gui/IconPictures.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkIconAddresses.h"

namespace kiv {
namespace {

// The picture of a base64 data URI of any image type Qt reads (PNG, ICO, GIF, JPEG, BMP).
std::optional<QImage> ImageOfDataUri(std::string_view uri) {
    std::string why;
    const std::optional<std::string> bytes = ImageFromDataUri(uri, why);
    if (!bytes) return std::nullopt;
    // fromRawData does not copy, so `bytes` must live until fromData has decoded into the image's
    // own memory, which it does before this function returns.
    QImage image = QImage::fromData(QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())));
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

void AddBookmarkIconImages(const std::vector<const BookmarkFolder*>& folders, IconMap& icons,
                           IconAddressMap& addresses) {
    for (const BookmarkFolder* folder : folders)
        for (const Bookmark& bookmark : folder->Links) {
            if (bookmark.IconData.empty()) continue;
            const std::string site = SiteOf(bookmark.Url);
            // A site that already has an icon, whether from before the call or from an earlier
            // bookmark, keeps it.
            if (icons.count(site) != 0) continue;
            if (const std::optional<QImage> image = ImageOfDataUri(bookmark.IconData))
                icons.emplace(site, StoredIconPng(*image));
        }
    // Called after the loop, so it is given the icons just added.
    AddBookmarkIconAddresses(folders, icons, addresses);
}

}  // namespace kiv
