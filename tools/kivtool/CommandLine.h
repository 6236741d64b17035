#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/kivtool/Command.h"

namespace kiv {

// Runs one command line against the command table and returns the exit status. Understands
// "--help" and "--version" alone, "COMMAND --help", the command's own options before its
// operands ("--" ends them), and reports a usage error as one line of usage with a hint to
// --help (status 2). Every message on the error stream starts with "kivtool: ".
int RunCommandLine(std::span<const Command> commands, const std::vector<std::string>& args);

}  // namespace kiv
