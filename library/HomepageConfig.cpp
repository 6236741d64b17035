// Homepage's services.yaml and bookmarks.yaml: a list of groups, each a mapping of one key (the
// group's name) to a list of entries, each again a mapping of one key (the entry's name). A
// service's value is a mapping ("href", "icon", a widget's settings); a bookmark's fields sit in
// a list of one mapping; a value that is a list of named entries is a group nested in the group.
#include "library/ConfigTree.h"
#include "library/StartPageLinks.h"

namespace kiv {
namespace {

bool IsSingleKeyMapping(const ConfigNode& node) { return node.IsMapping() && node.Keys.size() == 1; }

// A bookmark's list of one mapping of fields, as against a nested group's list of named entries.
const ConfigNode* BookmarkFields(const ConfigNode& value) {
    if (!value.IsSequence() || value.Items.empty()) return nullptr;
    const ConfigNode& first = value.Items.front();
    return first.IsMapping() && (first.Find("href") || first.Find("abbr")) ? &first : nullptr;
}

bool IsGroupList(const ConfigNode& node) {
    if (!node.IsSequence()) return false;
    for (const ConfigNode& entry : node.Items)
        if (!IsSingleKeyMapping(entry)) return false;
    return true;
}

void ReadGroup(const std::vector<std::string>& group, const ConfigNode& entries, StartPageLinks& links, int depth) {
    links.OpenGroup(group);
    for (const ConfigNode& entry : entries.Items) {
        if (!IsSingleKeyMapping(entry)) continue;  // a half-written entry
        const std::string& name = entry.Keys.front();
        const ConfigNode& value = entry.Items.front();
        if (value.IsMapping()) {
            links.Add(group, name, value.TextOf("href"), value.TextOf("icon"));
        } else if (const ConfigNode* fields = BookmarkFields(value)) {
            links.Add(group, name, fields->TextOf("href"), fields->TextOf("icon"));
        } else if (IsGroupList(value) && depth < 8) {
            std::vector<std::string> nested = group;
            nested.push_back(name);
            ReadGroup(nested, value, links, depth + 1);
        }
    }
}

}  // namespace

bool ReadHomepageConfig(const ConfigNode& root, StartPageLinks& links) {
    if (!IsGroupList(root) || root.Items.empty()) return false;
    for (const ConfigNode& group : root.Items)
        if (!group.Items.front().IsSequence()) return false;
    for (const ConfigNode& group : root.Items) ReadGroup({group.Keys.front()}, group.Items.front(), links, 0);
    return true;
}

}  // namespace kiv
