// kivtool: the command-line companion of the editor, for scripted publishing and for trying the
// core's readers and writers on real files.

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "base/ErrorReports.h"
#include "base/FileNames.h"
#include "app/SettingsFile.h"
#include "html/HtmlWriter.h"
#include "library/ExportFile.h"
#include "library/LibraryFile.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "base/TextFile.h"
#include "tools/kivtool/BookmarkCommands.h"
#include "tools/kivtool/StderrNotices.h"

namespace kiv {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kivtool page PORTAL.kiv [PAGE.htm]   write the portal's page (default: beside it, extension htm)\n"
    "  kivtool new PORTAL.kiv               write a new portal with the defaults\n"
    "  kivtool new --bookmarks BOOKMARKS.html PORTAL.kiv\n"
    "                                       write a new portal of the bookmarks' folders\n"
    "  kivtool export PORTAL.kiv FILE.zel   export its links and buttons\n"
    "  kivtool import BOOKMARKS.html LIBRARY.zel  add bookmarks to a library file (creating it)\n"
    "  kivtool bookmarks PORTAL.kiv BOOKMARKS.html  write the portal's links as a bookmark file\n"
    "  kivtool convert OLD.ini PORTAL.kiv   convert a version 1.01 settings file into a portal file\n"
    "  kivtool check FILE...                read portal (.kiv), library (.zel) or settings (.ini) files\n"
    "  kivtool --help                       show this text\n"
    "Messages go to the error stream. Exit status: 0 done, 1 a file could not be read or written,\n"
    "2 usage error.\n";

enum ExitStatus : int { Done = 0, Failed = 1, UsageError = 2 };

using Arguments = std::vector<std::string>;

int Status(bool succeeded) { return succeeded ? Done : Failed; }

// ReadSettings says nothing when it cannot open its file (the editor starts with defaults
// then), so the tool tries the file first and reports that case itself.
bool CanReadFile(const std::string& path, const char* heading, Notices& notices) {
    TextReader probe;
    std::string error;
    if (probe.Open(path, error)) return true;
    notices.ShowWarning(ReaderReport(heading, path, error, ""));
    return false;
}

std::string PortalCounts(const PortalDocument& doc) {
    return CountText(doc.Buttons.Count(), "button", "buttons") + ", " +
           CountText(doc.Links.Count(), "link", "links") + ", " +
           CountText(doc.TextLines.Count(), "label", "labels") + ", " +
           CountText(doc.Layout.Count(), "layout entry", "layout entries");
}

std::string SoundText(bool soundOn) { return soundOn ? "sound on" : "sound off"; }

std::optional<std::string> CheckPortal(const std::string& path, Notices& notices) {
    PortalDocument doc;
    if (!ReadPortalFile(doc, path, notices)) return std::nullopt;
    return "portal file, " + PortalCounts(doc);
}

std::optional<std::string> CheckLibrary(const std::string& path, Notices& notices) {
    LibraryTables library;
    std::string errorDetail;
    if (!LoadLibraryFile(library, path, true, errorDetail, notices)) return std::nullopt;
    return "library file, " + CountText(library.LibraryButtons.Count(), "button", "buttons") + ", " +
           CountText(library.LibraryLinks.Count(), "link", "links") + ", " +
           CountText(library.Categories.Count(), "category", "categories");
}

std::optional<std::string> CheckSettings(const std::string& path, Notices& notices) {
    if (!CanReadFile(path, heading::ReadingIni, notices)) return std::nullopt;
    AppState state;
    switch (ReadSettings(state, path, notices)) {
    case SettingsRead: {
        int recent = 0;
        for (int k = 1; k <= state.RecentFiles.Count(); ++k)
            if (!state.RecentFiles.Page(k).empty()) ++recent;
        return "settings file, " + CountText(recent, "recent file", "recent files") + ", " +
               SoundText(state.SoundOn);
    }
    case SettingsConverted:
        return "version 1.01 settings file, " + PortalCounts(state.Document) + ", " + SoundText(state.SoundOn);
    default:
        return std::nullopt;
    }
}

using Checker = std::optional<std::string> (*)(const std::string&, Notices&);

Checker CheckerFor(const std::string& path) {
    const std::string extension = ToUpperAscii(std::filesystem::path(path).extension().string());
    if (extension == ".KIV") return CheckPortal;
    if (extension == ".ZEL") return CheckLibrary;
    if (extension == ".INI") return CheckSettings;
    return nullptr;
}

int Page(const Arguments& args, Notices& notices) {
    PortalDocument doc;
    if (!ReadPortalFile(doc, args[0], notices)) return Failed;
    // Without a page path, the page goes where the editor's Save puts it.
    return Status(WriteHTML(doc, args.size() > 1 ? args[1] : HtmlPathFor(args[0]), notices));
}

int UsageFault(const std::string& message);

int New(const Arguments& args, Notices& notices) {
    if (args[0] == "--bookmarks" && args.size() == 3) return NewFromBookmarks(args[1], args[2], notices);
    if (args.size() != 1) return UsageFault("wrong number of arguments for new");
    PortalDocument doc;
    ResetToDefaults(doc);
    return Status(WritePortalFile(doc, args[0], notices));
}

int Export(const Arguments& args, Notices& notices) {
    PortalDocument doc;
    if (!ReadPortalFile(doc, args[0], notices)) return Failed;
    return Status(WriteExportFile(doc, args[1], notices));
}

int Convert(const Arguments& args, Notices& notices) {
    if (!CanReadFile(args[0], heading::ReadingIni, notices)) return Failed;
    AppState state;
    switch (ReadSettings(state, args[0], notices)) {
    case SettingsConverted:
        return Status(WritePortalFile(state.Document, args[1], notices));
    case SettingsRead:
        notices.ShowWarning(ReaderReport(heading::ReadingIni, args[0], "", "Not a version 1.01 settings file"));
        return Failed;
    default:
        return Failed;
    }
}

int UsageFault(const std::string& message) {
    std::cerr << "error: " << message << '\n' << kUsage;
    return UsageError;
}

int Check(const Arguments& args, Notices& notices) {
    for (const std::string& path : args)
        if (!CheckerFor(path)) return UsageFault(path + ": not a portal (.kiv), library (.zel) or settings (.ini) file");

    int status = Done;
    for (const std::string& path : args) {
        if (const auto summary = CheckerFor(path)(path, notices)) std::cout << path << ": " << *summary << '\n';
        else status = Failed;
    }
    return status;
}

struct Command {
    const char* name;
    size_t minArgs;
    size_t maxArgs;
    int (*run)(const Arguments&, Notices&);
};

constexpr Command kCommands[] = {
    {"page", 1, 2, Page},
    {"new", 1, 3, New},
    {"export", 2, 2, Export},
    {"convert", 2, 2, Convert},
    {"import", 2, 2, ImportBookmarks},
    {"bookmarks", 2, 2, ExportPortalBookmarks},
    {"check", 1, std::numeric_limits<size_t>::max(), Check},
};

int Run(const Arguments& args) {
    if (args.empty()) return UsageFault("no command given");
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return Done;
    }
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&](const Command& c) { return args[0] == c.name; });
    if (command == std::end(kCommands)) return UsageFault("unknown command: " + args[0]);

    const Arguments operands(args.begin() + 1, args.end());
    if (operands.size() < command->minArgs || operands.size() > command->maxArgs)
        return UsageFault(std::string("wrong number of arguments for ") + command->name);
    StderrNotices notices(std::cerr);
    return command->run(operands, notices);
}

}  // namespace
}  // namespace kiv

int main(int argc, char** argv) {
    try {
        return kiv::Run(kiv::Arguments(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return kiv::Failed;
    }
}
