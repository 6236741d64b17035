#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "icons/IconCandidate.h"

namespace kiv {

// What a home page says about its icons.
struct PageIcons {
    std::vector<IconCandidate> icons;        // <link rel="icon">, "shortcut icon", apple-touch-icon(-precomposed)
    std::optional<std::string> manifestUrl;  // <link rel="manifest">
};

// The icon links in the head of a page, in the order it gives them, their addresses resolved
// against its <base href> and its own (final, after redirects) address. mask-icon and links to
// anything but http or https are left out. Only the head is read, and a head nested deeper than
// a head can be gives none.
PageIcons IconLinksOfPage(std::string_view html, std::string_view pageUrl);

// The last resort: /favicon.ico at the root of the page's site.
std::optional<IconCandidate> FaviconOf(std::string_view pageUrl);

// The candidates best first for an icon shown at wantedSize pixels: the smallest declared size
// at or above it, then "any" and SVG, then those without sizes (in the order given), then those
// too small, largest first. An address given twice is kept once, where it ranks best.
std::vector<IconCandidate> RankIcons(std::vector<IconCandidate> candidates, int wantedSize);

}  // namespace kiv
