#pragma once

#include <string>
#include <vector>

namespace kiv {

class Notices;

// kivtool's bookmark commands; each returns the exit status (0 done, 1 a file failed).

// import BOOKMARKS.html LIBRARY.zel: adds the bookmarks to the library file, creating it.
int ImportBookmarks(const std::vector<std::string>& args, Notices& notices);

// new --bookmarks BOOKMARKS.html PORTAL.kiv: a new portal of every folder that fits.
int NewFromBookmarks(const std::string& bookmarkFile, const std::string& portalFile, Notices& notices);

// bookmarks PORTAL.kiv BOOKMARKS.html: the portal's links as a bookmark file.
int ExportPortalBookmarks(const std::vector<std::string>& args, Notices& notices);

}  // namespace kiv
