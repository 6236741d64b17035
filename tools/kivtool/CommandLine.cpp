#include "tools/kivtool/CommandLine.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "base/Version.h"
#include "tools/kivtool/StderrNotices.h"

namespace kiv {

bool Invocation::Has(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

std::optional<std::string> Invocation::Value(std::string_view option) const {
    const std::string prefix = std::string(option) + "=";
    for (auto given = options.rbegin(); given != options.rend(); ++given)
        if (given->starts_with(prefix)) return given->substr(prefix.size());
    return std::nullopt;
}

namespace {

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// "-" alone is an operand (standard output), so only a longer word with a dash is an option.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

std::string Synopsis(const Command& command) {
    std::string synopsis = std::string(ProgramName) + " " + command.name;
    for (const Option& option : command.options) synopsis += std::string(" [") + option.name + "]";
    return synopsis + " " + command.operands;
}

void PrintFullHelp(std::span<const Command> commands) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Command& command : commands) rows.emplace_back(Synopsis(command), command.summary);
    rows.emplace_back(std::string(ProgramName) + " COMMAND --help", "show the help of one command");
    rows.emplace_back(std::string(ProgramName) + " --help", "show this text");
    rows.emplace_back(std::string(ProgramName) + " --version", "show the version");
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());

    std::cout << "usage:\n";
    for (const auto& [synopsis, summary] : rows)
        std::cout << "  " << synopsis << std::string(width - synopsis.size() + 3, ' ') << summary << '\n';
    std::cout << "An output file given as \"-\" is standard output. Messages go to the error stream.\n"
                 "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";
}

void PrintCommandHelp(const Command& command) {
    std::cout << "usage: " << Synopsis(command) << '\n' << command.help;
    if (command.options.empty()) return;
    std::cout << "options:\n";
    for (const Option& option : command.options) std::cout << "  " << option.name << "   " << option.help << '\n';
}

// One line saying what is wrong, one line of usage and where to read more.
int UsageFault(const std::string& message, const Command* command) {
    const std::string program(ProgramName);
    const std::string usage = command ? Synopsis(*command) : program + " COMMAND [ARGUMENT]...";
    const std::string help = command ? program + " " + command->name + " --help" : program + " --help";
    std::cerr << program << ": error: " << message << "\nusage: " << usage << "\nTry '" << help
              << "' for more information.\n";
    return UsageError;
}

const Command* Find(std::span<const Command> commands, const std::string& name) {
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return name == c.name; });
    return found == commands.end() ? nullptr : &*found;
}

// "--page=NAME" in the table takes "--page=" followed by any value.
bool TakesOption(const Command& command, const std::string& arg) {
    return std::any_of(command.options.begin(), command.options.end(), [&](const Option& option) {
        const std::string_view name = option.name;
        const size_t equals = name.find('=');
        return equals == std::string_view::npos ? arg == name : arg.starts_with(name.substr(0, equals + 1));
    });
}

int RunCommand(const Command& command, const std::vector<std::string>& args) {
    const auto endOfOptions = std::find(args.begin(), args.end(), "--");
    if (std::any_of(args.begin(), endOfOptions, IsHelp)) {
        PrintCommandHelp(command);
        return Done;
    }
    Invocation invocation;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        if (arg == endOfOptions) continue;
        if (arg > endOfOptions || !LooksLikeOption(*arg)) invocation.operands.push_back(*arg);
        else if (TakesOption(command, *arg)) invocation.options.push_back(*arg);
        else return UsageFault("unknown option for " + std::string(command.name) + ": " + *arg, &command);
    }
    const size_t count = invocation.operands.size();
    if (count < command.minOperands || count > command.maxOperands)
        return UsageFault(std::string("wrong number of arguments for ") + command.name, &command);

    StderrNotices notices(std::cerr, ProgramName);
    try {
        return command.run(invocation, notices);
    } catch (const UsageProblem& problem) {
        return UsageFault(problem.message, &command);
    }
}

int Dispatch(std::span<const Command> commands, const std::vector<std::string>& args) {
    if (args.empty()) return UsageFault("no command given", nullptr);
    const std::string& first = args[0];
    if (IsHelp(first)) {
        PrintFullHelp(commands);
        return Done;
    }
    if (first == "--version") {
        std::cout << ProgramName << ' ' << ProgramVersion << '\n';
        return Done;
    }
    if (LooksLikeOption(first)) return UsageFault("unknown option: " + first, nullptr);
    const Command* command = Find(commands, first);
    if (!command) return UsageFault("unknown command: " + first, nullptr);
    return RunCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace

int RunCommandLine(std::span<const Command> commands, const std::vector<std::string>& args) {
    try {
        return Dispatch(commands, args);
    } catch (const std::exception& e) {
        std::cerr << ProgramName << ": error: " << e.what() << '\n';
        return Failed;
    } catch (...) {
        std::cerr << ProgramName << ": error: an unexpected fault ended the command\n";
        return Failed;
    }
}

}  // namespace kiv
