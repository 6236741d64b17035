#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class Notices;

enum ExitStatus : int { Done = 0, Failed = 1, UsageError = 2 };

inline int Status(bool succeeded) { return succeeded ? Done : Failed; }

inline constexpr const char* ProgramName = "kivtool";

// "-" in place of an output file: standard output.
inline constexpr std::string_view StandardOutput = "-";

// An option one command takes, such as "--force", or with a value, such as "--page=NAME".
struct Option {
    const char* name;
    const char* help;
};

// What the command line gave one command: its operands in order and the options named.
struct Invocation {
    std::vector<std::string> operands;
    std::vector<std::string> options;

    bool Has(std::string_view option) const;
    // The value of "--name=VALUE" given as Value("--name"); the last one given counts.
    std::optional<std::string> Value(std::string_view option) const;
};

// What a command does with its invocation; returns the exit status.
using CommandRun = int (*)(const Invocation&, Notices&);

// One row of the command table. `operands` and `options` make its line of usage; `summary` is
// its line in "kivtool --help", `help` the text of "kivtool NAME --help" below the usage.
// A command runs `run`, or, when it needs the network or the image libraries, the function
// named `moduleEntry` in kivtool's module (ToolModule.h), loaded only when the command runs.
struct Command {
    const char* name;
    const char* operands;
    const char* summary;
    const char* help;
    size_t minOperands;
    size_t maxOperands;
    std::span<const Option> options = {};  // most commands take none
    CommandRun run = nullptr;
    const char* moduleEntry = nullptr;
};

// Thrown by a command that finds its operands unusable once it looks at them (a file of an
// unknown kind): reported as a usage error of that command.
struct UsageProblem {
    std::string message;
};

}  // namespace kiv
