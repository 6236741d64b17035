/*
 * Checks how the editor's command-line words become one action: edit at most one file, show help
 * or version, or report a usage error with its message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/EditorArguments.h"

namespace kiv {
namespace {

using Action = EditorArguments::Action;

TEST(EditorArguments, OneFileOrHelpOrVersionElseAUsageError) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string file;
        std::string problem;
    };
    // No words means Edit with no file. A lone "-" is a file name, and "--" makes the words after
    // it file names. Help or version wins over a file or an unknown option, and a second file is
    // an error.
    const std::vector<Case> cases = {
        {{}, Action::Edit, "", ""},
        {{"/home/ann/start.kiv"}, Action::Edit, "/home/ann/start.kiv", ""},
        {{"-"}, Action::Edit, "-", ""},
        {{"--", "-odd name.kiv"}, Action::Edit, "-odd name.kiv", ""},
        {{"a.kiv", "--help"}, Action::ShowHelp, "", ""},
        {{"-h"}, Action::ShowHelp, "", ""},
        {{"--bogus", "--version"}, Action::ShowVersion, "", ""},
        {{"--", "--help"}, Action::Edit, "--help", ""},
        {{"--bogus"}, Action::UsageError, "", "unknown option: --bogus"},
        {{"a.kiv", "b.kiv"}, Action::UsageError, "", "one portal file at a time"},
    };
    for (const Case& c : cases) {
        const EditorArguments parsed = ParseEditorArguments(c.args);
        // A failing case is labelled by its first word only, or by "(none)" when there are no
        // words.
        const std::string line = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(parsed.action, c.action) << line;
        EXPECT_EQ(parsed.file, c.file) << line;
        EXPECT_EQ(parsed.problem, c.problem) << line;
    }
}

}  // namespace
}  // namespace kiv
