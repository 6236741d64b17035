// Heimdall's HeimdallExport.json: a list of application tiles, each with its "title" and "url"
// (and a colour and application settings, which are not taken).
#include "library/ConfigTree.h"
#include "library/StartPageLinks.h"

namespace kiv {

bool ReadHeimdallExport(const ConfigNode& root, StartPageLinks& links) {
    if (!root.IsSequence() || root.Items.empty()) return false;
    for (const ConfigNode& tile : root.Items)
        if (!tile.Find("title") || !tile.Find("url")) return false;
    for (const ConfigNode& tile : root.Items) links.Add({"Applications"}, tile.TextOf("title"), tile.TextOf("url"), {});
    return true;
}

}  // namespace kiv
