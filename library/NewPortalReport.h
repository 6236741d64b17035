#pragma once

#include <string>
#include <vector>

#include "library/BookmarkPortal.h"

namespace kiv {

struct BookmarkFile;

// What a new portal made of a file's folders took and left out, for kivtool's message and the
// editor's: "New portal with 12 links in 3 folders.", a line for each folder taken in part, one
// for the folders the full portal had no room for, and for another start page's file the links
// a portal cannot take (not web addresses, placeholders the environment does not fill). A
// bookmark file's message stays as it was.
std::string NewPortalReport(const BookmarkFile& bookmarks, const std::vector<FolderShare>& shares, bool fromStartPage);

// The lines of that report about links left out, or nothing when every link was taken.
std::string NewPortalLeftOut(const BookmarkFile& bookmarks, const std::vector<FolderShare>& shares, bool fromStartPage);

}  // namespace kiv
