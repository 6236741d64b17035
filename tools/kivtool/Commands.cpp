/*
 * Implements kivtool's commands that read and write portal, settings and export files, and the
 * check command that summarizes files of many kinds. Each command takes the parsed invocation,
 * reports through Notices and returns an exit status. The program's readers and writers do the
 * work and show their own warnings, so a command mostly returns Failed when one of them does.
 * Output named "-" goes through WriteToStandardOutput. Work that needs bookmark icons or link
 * checks is handed to kivtool's module, and a bad combination of operands is thrown as
 * UsageProblem.
 */
#include "tools/kivtool/Commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "base/ErrorReports.h"
#include "base/FileNames.h"
#include "base/Notices.h"
#include "base/TextEncoding.h"
#include "base/TextFile.h"
#include "html/PageWriter.h"
#include "library/BookmarkExport.h"
#include "library/CountText.h"
#include "library/ExportFile.h"
#include "library/LibraryFile.h"
#include "library/StartPageFile.h"
#include "portal/IconStore.h"
#include "portal/LinkHistory.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "portal/PublishDestination.h"
#include "session/AppState.h"
#include "session/LinksToCheck.h"
#include "session/PreviewSettings.h"
#include "session/SettingsFile.h"
#include "session/Startup.h"
#include "tools/kivtool/ModuleLoader.h"
#include "tools/kivtool/ToolModule.h"

namespace kiv {
namespace {

// Stands in reports where a file name would go when the output is "-".
constexpr const char* StandardOutputName = "standard output";

// A failed write to standard output (a full disk, a closed pipe) is a failed write like any other.
bool WriteToStandardOutput(const std::string& bytes, const char* heading, Notices& notices) {
    // Flushing cout first keeps text already written through the stream ahead of these bytes,
    // which go straight to stdout.
    std::cout.flush();
    // Cleared so that a failure which sets no errno is not reported with a stale value.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (written && std::fflush(stdout) == 0) return true;
    // When no errno was set, the text for EIO is shown instead.
    notices.ShowWarning(WriterReport(heading, StandardOutputName, std::strerror(errno ? errno : EIO)));
    return false;
}

// ReadSettings says nothing when it cannot open its file (the editor starts with defaults
// then), so the tool tries the file first and reports that case itself.
bool CanReadFile(const std::string& path, const char* heading, Notices& notices) {
    // The reader is only opened, never read, to learn whether the path can be opened.
    TextReader probe;
    std::string error;
    if (probe.Open(path, error)) return true;
    notices.ShowWarning(ReaderReport(heading, path, error, ""));
    return false;
}

// One count per list of the document, joined with commas, each in the singular or plural form that
// CountText chooses.
std::string PortalCounts(const PortalDocument& doc) {
    return CountText(doc.Buttons.Count(), "button", "buttons") + ", " + CountText(doc.Links.Count(), "link", "links") +
           ", " + CountText(doc.TextLines.Count(), "label", "labels") + ", " +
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
    // Probed first, because ReadSettings says nothing when the file cannot be opened.
    if (!CanReadFile(path, heading::ReadingIni, notices)) return std::nullopt;
    AppState state;
    switch (ReadSettings(state, path, notices)) {
    case SettingsRead: {
        // Only filled slots count: with pages 1 and 3 set and page 2 empty, recent is 2.
        int recent = 0;
        for (int k = 1; k <= state.RecentFiles.Count(); ++k)
            if (!state.RecentFiles.Page(k).empty()) ++recent;
        return "settings file, " + CountText(recent, "recent file", "recent files") + ", " + SoundText(state.SoundOn);
    }
    // An old file is summarized by the portal it converts to.
    case SettingsConverted:
        return "version 1.01 settings file, " + PortalCounts(state.Document) + ", " + SoundText(state.SoundOn);
    // Any other result fails the check, and the reader has already shown its warnings.
    default: return std::nullopt;
    }
}

std::optional<std::string> CheckLinkHistory(const std::string& path, Notices& notices) {
    LinkHistory history;
    if (!CanReadFile(path, "Error reading the history of link checks", notices) ||
        !ReadLinkHistoryFile(history, path, notices))
        return std::nullopt;
    int dead = 0;
    // Each dead link adds the bool's 1, so 5 failing links of which 2 are dead give "2 dead".
    for (const auto& [url, failures] : history.Failures) dead += IsDead(history, url);
    return "history of link checks, " + CountText(int(history.Failures.size()), "failing link", "failing links") +
           ", " + std::to_string(dead) + " dead";
}

std::optional<std::string> CheckIconStore(const std::string& path, Notices& notices) {
    std::string bytes;
    // ReadWithReport shows its own warning when the read fails.
    if (!ReadWithReport(path, bytes, "Error reading the site icons", notices)) return std::nullopt;
    IconMap icons;
    IconAddressMap addresses;
    if (!ReadIconStoreText(icons, addresses, bytes, notices, path)) return std::nullopt;
    return "site icons, " + CountText(int(icons.size()), "icon", "icons") + ", " +
           CountText(int(addresses.size()), "icon address", "icon addresses");
}

// The publish settings beside a portal: the destination without its password, which it never holds.
std::optional<std::string> CheckPublishSettings(const std::string& path, Notices& notices) {
    if (!CanReadFile(path, "Error reading the publish settings", notices)) return std::nullopt;
    PublishDestination dest;
    std::string error;
    // The reader takes the portal's name and finds its settings beside it.
    const std::string portal = std::filesystem::path(path).replace_extension(".kiv").string();
    if (!ReadPublishSettings(portal, dest, error)) {
        notices.ShowWarning(error);  // names the file
        return std::nullopt;
    }
    // The summary shows only the page's address and whether it is published after saves.
    return "publish settings, " + PublishedPageAddress(dest) +
           (dest.publishAfterSave ? ", after every save" : ", not after saves");
}

// The preview's settings never stop the editor: what the reader does not know keeps its default.
std::optional<std::string> CheckPreviewSettings(const std::string& path, Notices& notices) {
    if (!CanReadFile(path, "Error reading the preview settings", notices)) return std::nullopt;
    // The reader keeps defaults for whatever it cannot use, so after the probe there is no failure
    // case.
    const PreviewSettings preview = ReadPreviewSettings(path);
    std::string summary = std::string("preview settings, ") + (preview.Open ? "open" : "closed") + ", " +
                          (preview.Phone ? "phone width" : "window width") + (preview.Dark ? ", dark" : "");
    // A zero width gives "never placed", and the size and position are left out.
    if (preview.Width == 0) return summary + ", never placed";
    return summary + ", " + std::to_string(preview.Width) + "x" + std::to_string(preview.Height) + " at " +
           std::to_string(preview.Left) + "," + std::to_string(preview.Top);
}

// Another start page's configuration, as the editor and `kivtool import` would take it.
std::optional<std::string> CheckStartPage(const std::string& path, Notices& notices) {
    BookmarkFile bookmarks;
    std::string kind;
    // kind receives the name of the file's format, which starts the summary.
    if (!ReadStartPageFile(path, bookmarks, kind, notices)) return std::nullopt;
    std::string summary = kind + ", " + CountText(int(bookmarks.Folders.size()), "group", "groups") + ", " +
                          CountText(bookmarks.LinkCount(), "link", "links");
    // The count of skipped links is added only when there is at least one.
    if (bookmarks.SkippedPlaceholder > 0)
        summary += ", " + CountText(bookmarks.SkippedPlaceholder, "link", "links") + " left out for variables";
    return summary;
}

using Checker = std::optional<std::string> (*)(const std::string&, Notices&);

// By its extension; the preview's settings by their name, as their extension is kiv.ini's.
Checker CheckerFor(const std::string& path) {
    // Only the file name is compared, not the whole path.
    const std::filesystem::path name = std::filesystem::path(path).filename();
    // Upper-casing makes page.Kiv and page.KIV alike.
    const std::string extension = ToUpperAscii(name.extension().string());
    // Checked before the extensions, because the preview file ends in .ini and would otherwise go
    // to CheckSettings.
    if (name == PreviewSettingsName) return CheckPreviewSettings;
    if (extension == ".KIV") return CheckPortal;
    if (extension == ".ZEL") return CheckLibrary;
    if (extension == ".INI") return CheckSettings;
    if (extension == ".LINKS") return CheckLinkHistory;
    if (extension == ".ICONS") return CheckIconStore;
    if (extension == ".PUBLISH") return CheckPublishSettings;
    if (extension == ".YML" || extension == ".YAML" || extension == ".JSON") return CheckStartPage;
    // An unknown kind gives null, which Check turns into a usage error.
    return nullptr;
}

}  // namespace

int Page(const Invocation& call, Notices& notices) {
    const auto& args = call.operands;
    PortalDocument doc;
    if (!ReadPortalFile(doc, args[0], notices)) return Failed;
    // Without a page path, the page goes where the editor's Save puts it.
    const std::string page = args.size() > 1 ? args[1] : HtmlPathFor(args[0]);
    // Links that the link history in the environment's data folder holds dead are passed to the
    // page writer.
    const DeadLinks dead = DeadLinksToMarkIn(DataFolderFromEnvironment(), notices);
    if (page == StandardOutput) {
        // The page is built in memory and then written. A failed build gives no value, and the
        // command returns Failed.
        const std::optional<TextWriter> text = MakePage(doc, StandardOutputName, notices, dead);
        return Status(text && WriteToStandardOutput(text->Text(), heading::WritingHtml, notices));
    }
    // Refused before writing, so a page path that names the portal file cannot overwrite it.
    if (SameFile(args[0], page)) {
        notices.ShowWarning(WriterReport(heading::WritingHtml, page, "The page would be written over its portal file"));
        return Failed;
    }
    return Status(WriteHTML(doc, page, notices, dead));
}

int New(const Invocation& call, Notices& notices) {
    // The source options decide the operand count: FILE and PORTAL with either option, PORTAL
    // alone without one.
    const bool fromBookmarks = call.Has("--bookmarks");
    const bool fromStartPage = call.Has("--from");
    if (fromBookmarks && fromStartPage) throw UsageProblem{"--bookmarks and --from do not go together"};
    if (call.operands.size() != (fromBookmarks || fromStartPage ? 2u : 1u))
        throw UsageProblem{fromBookmarks ? "--bookmarks takes FILE and PORTAL.kiv"
                           : fromStartPage
                               ? "--from takes FILE and PORTAL.kiv"
                               : "a bookmark file is read with --bookmarks, a start page's file with --from"};
    // The portal is always the last operand.
    const std::string& path = call.operands.back();
    if (RefusesPortalPath(path, notices)) return Failed;
    std::error_code error;
    // symlink_status counts a link itself as existing, even one pointing nowhere. A failed status
    // leaves error set and is taken as no file.
    if (!call.Has("--force") && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        notices.ShowError(path + " already exists (--force replaces it)");
        return Failed;
    }
    // The bookmark variants need the icon code, which runs in the module.
    if (fromBookmarks) return RunInModule(module_entry::NewFromBookmarks, call, notices);
    if (fromStartPage) return RunInModule(module_entry::NewFromStartPage, call, notices);
    PortalDocument doc;
    // Without a source, the new portal is the default one.
    ResetToDefaults(doc);
    return Status(WritePortalFile(doc, path, notices));
}

int Export(const Invocation& call, Notices& notices) {
    const auto& args = call.operands;
    PortalDocument doc;
    if (!ReadPortalFile(doc, args[0], notices)) return Failed;
    // Writing to a file leaves the reporting to the writer.
    if (args[1] != StandardOutput) return Status(WriteExportFile(doc, args[1], notices));
    // The export text is encoded with EncodeTextFile before it is written to standard output.
    if (!WriteToStandardOutput(EncodeTextFile(ExportFileText(doc)), heading::Exporting, notices)) return Failed;
    // The success report names standard output and goes to the notices, not into the exported
    // text.
    notices.ShowInfo(ExportedReport(doc, StandardOutputName));
    return Done;
}

int ExportPortalBookmarks(const Invocation& call, Notices& notices) {
    const auto& args = call.operands;
    PortalDocument doc;
    if (!ReadPortalFile(doc, args[0], notices)) return Failed;
    return Status(WriteBookmarkFile(doc, args[1], notices));
}

int Convert(const Invocation& call, Notices& notices) {
    const auto& args = call.operands;
    // Probed first, because ReadSettings says nothing when it cannot open its file.
    if (!CanReadFile(args[0], heading::ReadingIni, notices)) return Failed;
    // The output path is checked before reading, so a refused path costs no conversion.
    if (RefusesPortalPath(args[1], notices)) return Failed;
    AppState state;
    switch (ReadSettings(state, args[0], notices)) {
    case SettingsConverted: return Status(WritePortalFile(state.Document, args[1], notices));
    case SettingsRead:
        // A current settings file reads fine but holds no portal to convert.
        notices.ShowWarning(ReaderReport(heading::ReadingIni, args[0], "", "Not a version 1.01 settings file"));
        return Failed;
    // For any other result, ReadSettings has already warned.
    default: return Failed;
    }
}

int Check(const Invocation& call, Notices& notices) {
    static constexpr const char* UnknownKind =
        "not a portal (.kiv), library (.zel), settings (.ini), link history (.links), site icons (.icons), "
        "publish settings (.publish), preview.ini or start page (.yml, .yaml, .json) file";
    // Link checks need the network, so they run in the module.
    if (call.Has("--links")) return RunInModule(module_entry::CheckLinks, call, notices);
    // --format=tsv applies only to link checks.
    if (call.Has("--format=tsv")) throw UsageProblem{"--format=tsv goes with --links"};
    // Every path's kind is checked before any file is read, so a usage error prints no partial
    // results.
    for (const std::string& path : call.operands)
        if (!CheckerFor(path)) throw UsageProblem{path + ": " + UnknownKind};

    int status = Done;
    // Every file is checked even after a failure, and any single failure makes the status Failed.
    for (const std::string& path : call.operands) {
        if (const auto summary = CheckerFor(path)(path, notices)) std::cout << path << ": " << *summary << '\n';
        else status = Failed;
    }
    return status;
}

}  // namespace kiv
