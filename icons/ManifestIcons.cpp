#include "icons/ManifestIcons.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "base/Ascii.h"
#include "icons/UrlResolver.h"

namespace kiv {
namespace {

std::string StringMember(const nlohmann::json& object, const char* name) {
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// A purpose lists the uses an icon is drawn for ("any" when none is given); "monochrome" alone
// is a silhouette to be tinted, not an icon to show as it is.
bool ShowsInColour(const std::string& purpose) {
    std::istringstream words(ToLowerAscii(purpose));
    std::string word;
    bool none = true;
    while (words >> word) {
        if (word == "any" || word == "maskable") return true;
        none = false;
    }
    return none;
}

}  // namespace

std::vector<IconCandidate> ManifestIcons(std::string_view json, std::string_view manifestUrl) {
    // Comments are allowed, as some sites write them; anything else that is not JSON is refused.
    const auto manifest = nlohmann::json::parse(json.begin(), json.end(), nullptr, false, true);
    if (!manifest.is_object()) return {};
    const auto icons = manifest.find("icons");
    if (icons == manifest.end() || !icons->is_array()) return {};
    std::vector<IconCandidate> candidates;
    for (const auto& icon : *icons) {
        if (!icon.is_object() || !ShowsInColour(StringMember(icon, "purpose"))) continue;
        const std::string src = StringMember(icon, "src");
        if (src.empty()) continue;
        if (auto url = ResolveUrl(manifestUrl, src))
            candidates.push_back(MakeCandidate(std::move(*url), StringMember(icon, "sizes"), StringMember(icon, "type"),
                                               IconSource::Manifest));
    }
    return candidates;
}

}  // namespace kiv
