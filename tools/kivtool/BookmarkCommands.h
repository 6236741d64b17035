#pragma once

#include <string>

#include "tools/kivtool/Command.h"

namespace kiv {

// kivtool's commands that read browsers' bookmark files with their icons, which they decode
// (kiv_icons): they live in kivtool's module (ToolModule.h).

// import FILE LIBRARY.zel: adds the bookmarks of a browser's bookmark file or the links of
// another start page's file to the library file, creating it.
int ImportBookmarks(const Invocation& call, Notices& notices);

// new --bookmarks BOOKMARKS.html PORTAL.kiv: a new portal of every folder that fits.
int NewFromBookmarks(const std::string& bookmarkFile, const std::string& portalFile, Notices& notices);

// new --from FILE PORTAL.kiv: a new portal on the modern page of every group of another start
// page's file (or a browser's bookmark file) that fits.
int NewFromStartPage(const std::string& startPageFile, const std::string& portalFile, Notices& notices);

}  // namespace kiv
