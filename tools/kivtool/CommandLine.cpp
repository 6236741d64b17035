#include "tools/kivtool/CommandLine.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "base/Version.h"
#include "tools/kivtool/ModuleLoader.h"
#include "tools/kivtool/StderrNotices.h"

namespace kiv {

namespace {

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// "-" alone is an operand (standard output), so only a longer word with a dash is an option.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// Help fits a terminal of 80 columns: longer lines break at a blank.
constexpr size_t MaxColumns = 80;

// `lead` followed by the words of `text`, broken into lines of at most MaxColumns; the lines
// after the first start with `indent` blanks. A word longer than a line stands alone on its line.
std::string Wrapped(const std::string& lead, const std::string& text, size_t indent) {
    std::string lines = lead;
    size_t column = lead.size();
    bool lineEmpty = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view word(text.data() + start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (!lineEmpty && column + 1 + word.size() > MaxColumns) {
            lines += '\n' + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            lines += ' ';
            ++column;
        }
        lines += word;
        column += word.size();
        lineEmpty = false;
    }
    return lines + '\n';
}

// The command's options and operands, as its usage shows them after its name.
std::string Synopsis(const Command& command) {
    std::string synopsis;
    for (const Option& option : command.options) synopsis += std::string("[") + option.name + "] ";
    return synopsis + command.operands;
}

// "usage: kivtool NAME" and the command's options and operands, on as many lines as they need.
std::string UsageLines(const Command& command) {
    const std::string lead = "usage: " + std::string(ProgramName) + " " + command.name + " ";
    return Wrapped(lead, Synopsis(command), lead.size());
}

void PrintFullHelp(std::span<const Command> commands) {
    const std::string program(ProgramName);
    std::cout << "usage:\n";
    // Each command's usage, then its summary below it.
    const auto row = [](const std::string& lead, const std::string& synopsis, const std::string& summary) {
        std::cout << Wrapped(lead, synopsis, lead.size()) << Wrapped("      ", summary, 6);
    };
    for (const Command& command : commands)
        row("  " + program + " " + command.name + " ", Synopsis(command), command.summary);
    row("  " + program + " ", "COMMAND --help", "show the help of one command");
    row("  " + program + " ", "--help", "show this text");
    row("  " + program + " ", "--version", "show the version");
    std::cout << "An output file given as \"-\" is standard output; messages go to the error stream.\n"
                 "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n";
}

void PrintCommandHelp(const Command& command) {
    std::cout << UsageLines(command) << command.help;
    if (command.options.empty()) return;
    std::cout << "options:\n";
    for (const Option& option : command.options)
        std::cout << Wrapped("  " + std::string(option.name) + "   ", option.help, 6);
}

// One line saying what is wrong, the command's usage and where to read more.
int UsageFault(const std::string& message, const Command* command) {
    const std::string program(ProgramName);
    const std::string usage = command ? UsageLines(*command) : "usage: " + program + " COMMAND [ARGUMENT]...\n";
    const std::string help = command ? program + " " + command->name + " --help" : program + " --help";
    std::cerr << program << ": error: " << message << '\n' << usage << "Try '" << help << "' for more information.\n";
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
        return command.run ? command.run(invocation, notices) : RunInModule(command.moduleEntry, invocation, notices);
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
