// Linkwarden's backup.json: the account, and its "collections", each with a "name" and its
// "links" ("name", "url"). The account's own fields are not taken.
#include "library/ConfigTree.h"
#include "library/StartPageLinks.h"

namespace kiv {

bool ReadLinkwardenBackup(const ConfigNode& root, StartPageLinks& links) {
    const ConfigNode* collections = root.SequenceOf("collections");
    if (!collections) return false;
    for (const ConfigNode& collection : collections->Items) {
        const ConfigNode* list = collection.SequenceOf("links");
        if (!list) continue;
        const std::vector<std::string> group{std::string(collection.TextOf("name"))};
        for (const ConfigNode& link : list->Items) links.Add(group, link.TextOf("name"), link.TextOf("url"), {});
    }
    return true;
}

}  // namespace kiv
