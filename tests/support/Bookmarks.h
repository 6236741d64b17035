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

// A 1x1 red PNG as a browser writes a bookmark's icon.
inline const std::string RedPngDataUri =
    "data:image/"
    "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";

// A browser's bookmark file of these entries ("<DT><A ...>...</A>" lines).
inline std::string BookmarkFileOf(const std::string& entries) {
    return "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n" + entries + "</DL><p>\n";
}

}  // namespace kiv::testing
