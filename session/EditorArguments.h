#pragma once

#include <string>
#include <vector>

namespace kiv {

// What the editor's command line asks for: "lumora-portal [FILE.kiv]", --help or --version.
struct EditorArguments {
    enum class Action { Edit, ShowHelp, ShowVersion, UsageError };
    Action action = Action::Edit;
    std::string file{};     // the portal to edit instead of the default one; empty for that
    std::string problem{};  // what is wrong, for a usage error
};

// Reads the arguments after the program's name. --help and --version win wherever they stand
// before "--", which ends the options.
EditorArguments ParseEditorArguments(const std::vector<std::string>& args);

// The text of --help, the line of --version, and the usage error's three lines.
std::string EditorHelpText();
std::string EditorVersionText();
std::string EditorUsageError(const std::string& problem);

}  // namespace kiv
