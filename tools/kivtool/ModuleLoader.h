#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// Runs the command `entry` of kivtool's module (ToolModule.h), loading the module first: from the
// program's own folder in a build, from ../lib/lumora-portal beside it when installed (where the
// editor finds its modules too). A module that cannot be found or loaded is an error that says
// why, and the command fails.
int RunInModule(const char* entry, const Invocation& call, Notices& notices);

}  // namespace kiv
