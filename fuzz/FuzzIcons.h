#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "icons/IconCandidate.h"
#include "icons/IconImage.h"
#include "icons/IconLinks.h"
#include "icons/RasterImage.h"
#include "portal/SiteIcons.h"

namespace kiv::fuzz {

// A decoded picture has the size it says, within an icon's limits, and a reason when there is none.
inline void RequireWithinLimits(const std::optional<Rgba>& image, const std::string& why) {
    if (!image) {
        Require(!why.empty(), "a picture that does not decode says why");
        return;
    }
    Require(image->width > 0 && image->height > 0 && image->width <= MaxIconSide && image->height <= MaxIconSide,
            "a decoded picture is within an icon's limits");
    Require(image->pixels.size() == size_t(image->width) * size_t(image->height) * 4,
            "a decoded picture has four bytes for each of its pixels");
}

// What the page gets from the bytes, the PNG the fetcher stores, reads back as an icon of IconSide
// pixels square.
inline void RequirePageIcon(std::string_view bytes) {
    std::string why;
    const std::optional<std::string> png = IconPng(bytes, IconSide, why);
    if (!png) return;
    const std::optional<Rgba> icon = DecodeRaster(*png, why);
    Require(icon && icon->width == IconSide && icon->height == IconSide,
            "the icon stored for the page reads back at its side");
}

// An icon a site names is an absolute web address without blanks or controls, and its sizes are
// pixels.
inline void RequireFetchable(const IconCandidate& icon) {
    RequireWebAddress(icon.url);
    for (const int side : icon.sides) Require(side > 0, "an icon's declared size is positive");
}

// Ranking keeps every address once, and no other.
inline void RequireRankedOnce(const std::vector<IconCandidate>& icons) {
    std::set<std::string> given;
    for (const IconCandidate& icon : icons) given.insert(icon.url);
    std::set<std::string> ranked;
    for (const IconCandidate& icon : RankIcons(icons, IconSide))
        Require(ranked.insert(icon.url).second, "ranking keeps an address once");
    Require(ranked == given, "ranking keeps every address given");
}

}  // namespace kiv::fuzz
