// Homer's config.yml: "services" is the list of groups, each with its "name" and "items"; an
// item has "name", "url", a picture in "logo" and an icon font's class in "icon". The navbar's
// "links" are no group.
#include "library/ConfigTree.h"
#include "library/StartPageLinks.h"

namespace kiv {

bool ReadHomerConfig(const ConfigNode& root, StartPageLinks& links) {
    const ConfigNode* services = root.SequenceOf("services");
    if (!services) return false;
    links.SetTitle(root.TextOf("title"));
    for (const ConfigNode& service : services->Items) {
        const ConfigNode* items = service.SequenceOf("items");
        if (!items) continue;
        const std::vector<std::string> group{std::string(service.TextOf("name"))};
        for (const ConfigNode& item : items->Items) {
            const std::string_view logo = item.TextOf("logo");
            links.Add(group, item.TextOf("name"), item.TextOf("url"), logo.empty() ? item.TextOf("icon") : logo);
        }
    }
    return true;
}

}  // namespace kiv
