// Dashy's conf.yml: the page's title in "pageInfo", groups in "sections", each with its "name"
// and "items" ("title", "url", "icon"); an item may hold a list of "subItems" of its own.
// A section of widgets alone has no items and gives no group.
#include "library/ConfigTree.h"
#include "library/StartPageLinks.h"

namespace kiv {

bool ReadDashyConfig(const ConfigNode& root, StartPageLinks& links) {
    const ConfigNode* sections = root.SequenceOf("sections");
    if (!sections) return false;
    if (const ConfigNode* pageInfo = root.Find("pageInfo")) links.SetTitle(pageInfo->TextOf("title"));
    for (const ConfigNode& section : sections->Items) {
        const ConfigNode* items = section.SequenceOf("items");
        if (!items) continue;
        const std::vector<std::string> group{std::string(section.TextOf("name"))};
        for (const ConfigNode& item : items->Items) {
            links.Add(group, item.TextOf("title"), item.TextOf("url"), item.TextOf("icon"));
            if (const ConfigNode* subItems = item.SequenceOf("subItems"))
                for (const ConfigNode& sub : subItems->Items)
                    links.Add(group, sub.TextOf("title"), sub.TextOf("url"), sub.TextOf("icon"));
        }
    }
    return true;
}

}  // namespace kiv
