// The module lumora-portal-kivtool: kivtool's commands on the network layer and the site icon
// decoders, loaded by kivtool when one of them runs.
#include "tools/kivtool/BookmarkCommands.h"
#include "tools/kivtool/IconCommands.h"
#include "tools/kivtool/LinkCommands.h"
#include "tools/kivtool/PublishCommand.h"

// Each has the type CommandRun, under its name in ToolModule.h.
extern "C" {
int kivtool_fetch_icons(const kiv::Invocation& call, kiv::Notices& notices) { return kiv::FetchIcons(call, notices); }
int kivtool_check_links(const kiv::Invocation& call, kiv::Notices& notices) { return kiv::CheckLinks(call, notices); }
int kivtool_publish(const kiv::Invocation& call, kiv::Notices& notices) { return kiv::Publish(call, notices); }
int kivtool_import_bookmarks(const kiv::Invocation& call, kiv::Notices& notices) {
    return kiv::ImportBookmarks(call, notices);
}
int kivtool_new_from_bookmarks(const kiv::Invocation& call, kiv::Notices& notices) {
    return kiv::NewFromBookmarks(call.operands.front(), call.operands.back(), notices);
}
int kivtool_new_from_start_page(const kiv::Invocation& call, kiv::Notices& notices) {
    return kiv::NewFromStartPage(call.operands.front(), call.operands.back(), notices);
}
}
