#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// kivtool add PORTAL.kiv link "Description" URL | search "Caption" "https://...?q=%s" | label "Text"
// Appends the entry to the portal's tables and to the end of its layout, with the editor's
// capacity rules and messages.
int AddEntry(const Invocation& call, Notices& notices);

// kivtool set PORTAL.kiv modern on|off | language TAG
int SetOption(const Invocation& call, Notices& notices);

}  // namespace kiv
