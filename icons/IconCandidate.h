#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kiv {

// Where a site names an icon; the ranking takes an apple-touch-icon without sizes as 180 pixels.
enum class IconSource { Link, AppleTouch, Manifest, Favicon };

// An icon a site offers, before it is fetched.
struct IconCandidate {
    std::string url;         // absolute, http or https
    std::vector<int> sides;  // the declared sizes, each the larger side in pixels; empty when none
    bool anySize = false;    // "any" or an SVG: drawn at whatever size is asked
    std::string type;        // the declared MIME type, lower case, or empty
    IconSource source = IconSource::Link;

    bool operator==(const IconCandidate&) const = default;
};

// A candidate with its sizes read from a "sizes" attribute or member ("16x16 32x32", "any";
// sizes that do not parse are left out) and taken as SVG when its type or address says so.
IconCandidate MakeCandidate(std::string url, std::string_view sizes, std::string_view type, IconSource source);

}  // namespace kiv
