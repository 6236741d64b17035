#include <cstdio>
#include <string>
#include <vector>

#include "app/Editor.h"
#include "app/GuardedApplication.h"
#include "gui/QtNotices.h"
#include "session/EditorArguments.h"

namespace {

kiv::EditorArguments Parse(int argc, char* argv[]) {
    return kiv::ParseEditorArguments(std::vector<std::string>(argv + 1, argv + argc));
}

int Print(std::FILE* stream, const std::string& text, int status) {
    std::fputs(text.c_str(), stream);
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    using Action = kiv::EditorArguments::Action;
    // --help and --version are answered before Qt looks for a display.
    const kiv::EditorArguments early = Parse(argc, argv);
    if (early.action == Action::ShowHelp) return Print(stdout, kiv::EditorHelpText(), 0);
    if (early.action == Action::ShowVersion) return Print(stdout, kiv::EditorVersionText(), 0);

    kiv::QtNotices notices;
    // Takes Qt's own options (-style, -platform...) out of argv.
    kiv::GuardedApplication application(argc, argv, notices);
    const kiv::EditorArguments arguments = Parse(argc, argv);
    if (arguments.action == Action::UsageError) return Print(stderr, kiv::EditorUsageError(arguments.problem), 2);
    try {
        kiv::Editor editor(arguments.file);
        return QApplication::exec();
    } catch (...) {  // in the start-up, before any event
        application.ReportCurrentException();
        return 1;
    }
}
