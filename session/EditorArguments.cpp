/*
 * Turns the editor's command line into one EditorArguments and supplies the texts printed for
 * help, version and usage errors.
 */
#include "session/EditorArguments.h"

#include <algorithm>

#include "base/Version.h"

namespace kiv {
namespace {

constexpr const char* Program = "lumora-portal";

}  // namespace

EditorArguments ParseEditorArguments(const std::vector<std::string>& args) {
    // Only the first "--" ends the options. A later "--" is kept as a file name.
    const auto endOfOptions = std::find(args.begin(), args.end(), "--");
    for (auto arg = args.begin(); arg != endOfOptions; ++arg) {
        // Help and version win over anything else before "--": {"--bogus", "--help"} gives
        // ShowHelp, not a usage error.
        if (*arg == "--help" || *arg == "-h") return {.action = EditorArguments::Action::ShowHelp};
        if (*arg == "--version") return {.action = EditorArguments::Action::ShowVersion};
    }
    std::vector<std::string> files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (arg == endOfOptions) continue;
        // A lone "-" is a file, and so is a dashed argument after "--": {"--", "-a.kiv"} edits
        // "-a.kiv".
        if (arg < endOfOptions && arg->size() > 1 && arg->front() == '-')
            return {.action = EditorArguments::Action::UsageError, .problem = "unknown option: " + *arg};
        files.push_back(*arg);
    }
    // Two file names, even after "--", are a usage error rather than opening the first.
    if (files.size() > 1)
        return {.action = EditorArguments::Action::UsageError, .problem = "one portal file at a time"};
    return {.file = files.empty() ? "" : files.front()};
}

std::string EditorHelpText() {
    return std::string("usage: ") + Program +
           " [FILE.kiv]\n"
           "Edits the portal FILE.kiv, or else portal.kiv in the data folder $XDG_DATA_HOME/ZEL/KIV/\n"
           "(by default ~/.local/share/ZEL/KIV/). A FILE.kiv that does not exist yet is a new portal,\n"
           "written there by the first save. Every save writes the portal file and its page beside it.\n"
           "  --help      show this text\n"
           "  --version   show the version\n"
           "The options of Qt programs, such as -style NAME, are understood too.\n";
}

std::string EditorVersionText() { return std::string(Program) + " " + ProgramVersion + "\n"; }

std::string EditorUsageError(const std::string& problem) {
    return std::string(Program) + ": error: " + problem + "\nusage: " + Program + " [FILE.kiv]\nTry '" + Program +
           " --help' for more information.\n";
}

}  // namespace kiv
