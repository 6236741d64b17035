#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// kivtool's module holds the commands that fetch, check links, decode site icons or publish, with
// libcurl, librsvg, the TLS and SSH libraries under them. Every other command starts without
// those libraries; these load the module when they run (ModuleLoader.h). Each entry is a
// CommandRun exported under the name below.
inline constexpr char ToolModule[] = "liblumora-portal-kivtool.so";

namespace module_entry {
inline constexpr char FetchIcons[] = "kivtool_fetch_icons";
inline constexpr char CheckLinks[] = "kivtool_check_links";
inline constexpr char Publish[] = "kivtool_publish";
inline constexpr char ImportBookmarks[] = "kivtool_import_bookmarks";
inline constexpr char NewFromBookmarks[] = "kivtool_new_from_bookmarks";
inline constexpr char NewFromStartPage[] = "kivtool_new_from_start_page";
}  // namespace module_entry

}  // namespace kiv
