// Glance's glance.yml: "pages", each with "columns", each with "widgets". Links stand in the
// "groups" of a "bookmarks" widget (each group's "links") and in the "sites" of a "monitor"
// widget; "group" and "split-column" widgets hold widgets of their own. A group without a title
// takes its widget's.
#include "library/ConfigTree.h"
#include "library/StartPageLinks.h"

namespace kiv {
namespace {

std::string TitleOr(std::string_view title, std::string_view fallback) {
    return std::string(title.empty() ? fallback : title);
}

void ReadLinks(const std::vector<std::string>& group, const ConfigNode& list, StartPageLinks& links) {
    for (const ConfigNode& link : list.Items)
        links.Add(group, link.TextOf("title"), link.TextOf("url"), link.TextOf("icon"));
}

void ReadWidgets(const ConfigNode& widgets, StartPageLinks& links) {
    for (const ConfigNode& widget : widgets.Items) {
        const std::string_view type = widget.TextOf("type");
        const std::string_view title = widget.TextOf("title");
        if (type == "bookmarks") {
            if (const ConfigNode* groups = widget.SequenceOf("groups"))
                for (const ConfigNode& group : groups->Items)
                    if (const ConfigNode* list = group.SequenceOf("links"))
                        ReadLinks({TitleOr(group.TextOf("title"), TitleOr(title, "Bookmarks"))}, *list, links);
        } else if (type == "monitor") {
            if (const ConfigNode* sites = widget.SequenceOf("sites"))
                ReadLinks({TitleOr(title, "Monitor")}, *sites, links);
        } else if (type == "group" || type == "split-column") {
            // The tree's depth is bounded when it is built, so this recursion is too.
            if (const ConfigNode* inner = widget.SequenceOf("widgets")) ReadWidgets(*inner, links);
        }
    }
}

}  // namespace

bool ReadGlanceConfig(const ConfigNode& root, StartPageLinks& links) {
    const ConfigNode* pages = root.SequenceOf("pages");
    if (!pages) return false;
    bool hasColumns = false;
    for (const ConfigNode& page : pages->Items) hasColumns = hasColumns || page.SequenceOf("columns");
    if (!hasColumns) return false;
    if (!pages->Items.empty()) links.SetTitle(pages->Items.front().TextOf("name"));
    for (const ConfigNode& page : pages->Items)
        if (const ConfigNode* columns = page.SequenceOf("columns"))
            for (const ConfigNode& column : columns->Items)
                if (const ConfigNode* widgets = column.SequenceOf("widgets")) ReadWidgets(*widgets, links);
    return true;
}

}  // namespace kiv
