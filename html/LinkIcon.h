#pragma once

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

// The CSS class of a monogram hue ("c120"); the style sheet gives each hue on the page its
// colours once.
std::string HueClass(int hue);

// The icon that stands inside a link's row, before its text. The text names the link, so the
// icon is hidden from screen readers. A stored site icon will take the monogram's place here as
// <img class="picon" src="data:..." alt="" width="20" height="20">.
std::string LinkIcon(const Link& link);

}  // namespace kiv
