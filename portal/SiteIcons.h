#pragma once

#include <map>
#include <string>

namespace kiv {

// The site a link leads to: its host in lower case without "www.", or the whole address when
// it names no host ("mailto:", a relative address). Links to one site share one icon.
std::string SiteOf(const std::string& url);

// The size at which icons are kept: twice the 20 px they are shown at, for screens with more
// pixels than points.
inline constexpr int IconSide = 40;

// The portal's site icons: a site (SiteOf) to its icon, a PNG of IconSide pixels square.
using IconMap = std::map<std::string, std::string>;

}  // namespace kiv
