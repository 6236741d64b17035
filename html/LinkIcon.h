#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "portal/PortalDocument.h"
#include "portal/SiteIcons.h"

namespace kiv {

// A link's stand-in icon: one or two letters on a chip whose hue comes from the site, so every
// link to one site wears the same colours and nothing has to be fetched.
struct Monogram {
    std::string Letters;  // the initials of the first two words of the description
    int Hue = 0;          // 0, 10, .. 350 degrees
};
Monogram MonogramOf(const Link& link);

// The link whose site and monogram a search box wears: its description and the address it
// searches. A form of any other shape names no site, so the link has no address.
Link IconLinkOf(const Button& button);

// How many links and search boxes of the portal wear the icon of a site, deleted ones and the
// one named by the layout code `except` aside.
int OtherItemsOfSite(const PortalDocument& doc, const std::string& site, int32_t except);

// The CSS class of a monogram hue ("c120"); the style sheet gives each hue on the page its
// colours once.
std::string HueClass(int hue);

// The sites of the links on the page that have a stored icon, numbered in order. The style
// sheet carries each of those icons once, as the picture of its class (IconClass), so a site's
// bytes do not repeat with every link to it.
// Icons past MaxIconBytesOnPage are left to their monograms, so that however detailed the icons,
// they add at most that much to the page.
using IconSites = std::map<std::string, int>;
inline constexpr size_t MaxIconBytesOnPage = 300'000;
IconSites IconSitesOnPage(const PortalDocument& doc);
std::string IconClass(int number);  // "i3"

// The icon that stands inside a link's row, before its text: the site's stored icon, or else
// its monogram. The text names the link, so the icon is hidden from screen readers.
std::string LinkIcon(const Link& link, const IconSites& iconSites = {});

}  // namespace kiv
