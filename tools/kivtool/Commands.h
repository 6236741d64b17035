#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// The commands on portal, library, settings and bookmark files that need neither the network nor
// the icon decoders; their rows are in main.cpp.
int Page(const Invocation& call, Notices& notices);
int New(const Invocation& call, Notices& notices);
int Export(const Invocation& call, Notices& notices);
// bookmarks PORTAL.kiv BOOKMARKS.html: the portal's links as a bookmark file.
int ExportPortalBookmarks(const Invocation& call, Notices& notices);
int Convert(const Invocation& call, Notices& notices);
int Check(const Invocation& call, Notices& notices);

}  // namespace kiv
