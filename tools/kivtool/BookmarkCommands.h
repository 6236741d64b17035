#pragma once

#include <string>

#include "tools/kivtool/Command.h"

namespace kiv {

// kivtool's commands on browsers' bookmark files; their rows are in main.cpp.

// import BOOKMARKS.html LIBRARY.zel: adds the bookmarks to the library file, creating it.
int ImportBookmarks(const Invocation& call, Notices& notices);

// new --bookmarks BOOKMARKS.html PORTAL.kiv: a new portal of every folder that fits.
int NewFromBookmarks(const std::string& bookmarkFile, const std::string& portalFile, Notices& notices);

// bookmarks PORTAL.kiv BOOKMARKS.html: the portal's links as a bookmark file.
int ExportPortalBookmarks(const Invocation& call, Notices& notices);

}  // namespace kiv
