#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// kivtool icons PORTAL.kiv
// Fetches the icon of every site of the portal's links and search boxes that has none yet, says
// how each site ended, and writes the portal back when icons came.
int FetchIcons(const Invocation& call, Notices& notices);

}  // namespace kiv
