// A Static Marks collection file: a mapping of collections, each a mapping of buckets, each a
// list of links, written "title: address" or "title: [address, notes...]".
#include "library/ConfigTree.h"
#include "library/StartPageLinks.h"

namespace kiv {
namespace {

// A bucket counts only as a list whose entries are all mappings; an empty list passes, so an empty
// bucket does not refuse its collection.
bool IsBucketList(const ConfigNode& bucket) {
    if (!bucket.IsSequence()) return false;
    for (const ConfigNode& link : bucket.Items)
        if (!link.IsMapping()) return false;
    return true;
}

// One collection that is not a non-empty mapping, or one bucket that is not a list of mappings,
// refuses the whole tree, so a tree of another format is not read as this one.
bool HasCollectionShape(const ConfigNode& root) {
    if (!root.IsMapping() || root.Keys.empty()) return false;
    for (const ConfigNode& collection : root.Items) {
        if (!collection.IsMapping() || collection.Keys.empty()) return false;
        for (const ConfigNode& bucket : collection.Items)
            if (!IsBucketList(bucket)) return false;
    }
    return true;
}

// "title: address" gives the scalar, and "title: [address, notes]" the list's first item; anything
// else gives an empty address, which Add drops without counting it.
std::string_view AddressOf(const ConfigNode& value) {
    if (value.IsScalar()) return value.Text;
    if (value.IsSequence() && !value.Items.empty() && value.Items.front().IsScalar()) return value.Items.front().Text;
    return {};
}

}  // namespace

bool ReadStaticMarks(const ConfigNode& root, StartPageLinks& links) {
    if (!HasCollectionShape(root)) return false;
    for (size_t c = 0; c < root.Keys.size(); ++c) {
        const ConfigNode& collection = root.Items[c];
        for (size_t b = 0; b < collection.Keys.size(); ++b) {
            // Each bucket becomes the folder of the path collection then bucket, such as {"Work",
            // "Tools"}, in the order the file gives them; Keys and Items are read in step.
            const std::vector<std::string> group{root.Keys[c], collection.Keys[b]};
            for (const ConfigNode& link : collection.Items[b].Items)
                for (size_t i = 0; i < link.Keys.size(); ++i)
                    links.Add(group, link.Keys[i], AddressOf(link.Items[i]), {});
        }
    }
    return true;
}

}  // namespace kiv
