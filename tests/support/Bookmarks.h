#pragma once

#include <string>
#include <utility>
#include <vector>

#include "library/BookmarkFile.h"

namespace kiv::testing {

// A bookmark folder at the path names ({"Bar", "News"}) with links of its own. The addresses come
// from the folder's last name, so folders named apart share none and none is skipped as taken.
inline BookmarkFolder FolderOf(std::vector<std::string> names, int links) {
    BookmarkFolder folder{std::move(names), {}};
    const std::string& name = folder.Names.back();
    for (int i = 1; i <= links; ++i)
        folder.Links.push_back(
            {name + " " + std::to_string(i), "https://" + name + ".example/" + std::to_string(i), {}, {}});
    return folder;
}

}  // namespace kiv::testing
