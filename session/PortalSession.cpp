#include "session/PortalSession.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "base/AtomicFile.h"
#include "base/ErrorReports.h"
#include "base/FileNames.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "html/PageWriter.h"
#include "library/LibraryFile.h"
#include "portal/IconStore.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "portal/Version101Reader.h"
#include "session/LinksToCheck.h"
#include "session/Platform.h"
#include "session/SettingsFile.h"
#include "session/Startup.h"

namespace fs = std::filesystem;

namespace kiv {

PortalSession::PortalSession(AppState& state, Notices& notices, Platform& platform)
    : state_(state), notices_(notices), platform_(platform) {}

StartResult PortalSession::Start(const std::string& fileToOpen) {
    state_.Quote = "\"";
    state_.RecentFiles.Initialize();
    state_.HelpFilePath = state_.AppFolder + "help/";
    state_.DataFolder = GetDataFolder(state_.AppFolder, platform_, notices_);
    CopyOldIniFile(state_.AppFolder, state_.DataFolder, notices_);
    CurrentFile = state_.DataFolder + "portal.kiv";
    SettingsFile = state_.DataFolder + "kiv.ini";

    StartResult result;
    const int settingsRead = ReadSettings(state_, SettingsFile, notices_);
    if (settingsRead == SettingsFailed) KeepUnconvertedPortal();
    // A settings file whose take-over is already on disk is not taken over again: that would
    // put the old portal over the one saved since.
    const bool takeOver = settingsRead == SettingsConverted && !ConvertedBefore();
    if (takeOver) ConvertVersion101();
    // A portal given on the command line is opened as Open does, in place of the default one.
    if (!fileToOpen.empty() && StartNewPortalAt(fileToOpen)) result.GivenFileNew = true;
    else if (!fileToOpen.empty() && OpenPortal(fileToOpen)) result.GivenFileRead = true;
    else if (takeOver) result.Converted = true;
    else result.PortalRead = ReadPortalFile(state_.Document, CurrentFile, notices_);
    state_.SelectedSlot = 0;
    return result;
}

void PortalSession::LoadLibraryOnce() {
    if (std::exchange(libraryLoaded_, true)) return;
    LoadStartupLibrary(state_.Library, state_.AppFolder, state_.Document.ErrorDetail, notices_);
}

// A file given that does not exist yet is the name of a new portal, as an editor starts a new
// file; one that exists, or may not be kept as a portal, is for OpenPortal to read or report.
bool PortalSession::StartNewPortalAt(const std::string& path) {
    std::error_code error;
    if (fs::exists(path, error) || error || !SamePageReport(path).empty()) return false;
    ResetToDefaults(state_.Document);
    CurrentFile = path;
    return true;
}

// A version 1.01 settings file holds a whole portal, and shutdown replaces the settings file.
// When the take-over failed, a copy keeps that portal for the user (or a later version).
void PortalSession::KeepUnconvertedPortal() {
    TextReader reader;
    std::string error;
    if (!reader.Open(SettingsFile, error) || reader.AtEnd() || VersionOfLine(reader.ReadLine()) != Version101) return;
    const fs::path copy = Version101Copy();
    std::error_code ignored;
    fs::copy_file(SettingsFile, copy, fs::copy_options::skip_existing, ignored);
}

std::string PortalSession::Version101Copy() const { return state_.DataFolder + "kiv-v101.ini"; }

// The conversion keeps the old file's bytes in its copy: the same bytes there mean that this
// file was converted before, and converting it again would put the old portal over the one the
// user has saved since (when the settings file could not be replaced, or the program was ended
// before it could).
bool PortalSession::ConvertedBefore() const {
    std::string settings, copy, error;
    return ReadFileBytes(SettingsFile, settings, error) && ReadFileBytes(Version101Copy(), copy, error) &&
           settings == copy;
}

// The portal goes into portal.kiv (the one there becomes the backup). Once it is there, the old
// file's copy records the conversion and the settings file is replaced at once by a current one,
// so the conversion runs once.
void PortalSession::ConvertVersion101() {
    StagedFile portal;
    StagedIconStore icons;
    if (!StagePortalFile(state_.Document, CurrentFile, portal, notices_) ||
        !StagePortalIcons(state_.Document, CurrentFile, icons, notices_))
        return;
    KeepAsBackup(portal.Target(), CurrentFile);
    if (!CommitWithReport(portal, CurrentFile, heading::WritingPortal, notices_) || !icons.Commit(notices_)) return;
    std::string error;
    CopyFileBytes(SettingsFile, Version101Copy(), error);
    WriteSettings(state_, SettingsFile, notices_);
}

// The previous portal (the file behind the path) becomes portal.bak, and the icon store beside the
// path the backup's store; called only when the new ones are complete on disk. A backup that
// cannot be written does not stop the save (there is no report for it).
void PortalSession::KeepAsBackup(const fs::path& portal, const fs::path& path) {
    const std::string backup = state_.DataFolder + "portal.bak";
    std::string error;
    if (CopyFileBytes(portal, backup, error)) CopyIconStore(path, backup, error);
}

SaveResult PortalSession::SavePortalFiles(const std::string& path) {
    if (RefusesPortalPath(path, notices_)) return {};
    ShowBusy(BusyStep::Started);
    state_.Document.Title = TitleBoxText();
    const SaveResult result = WritePortalAndPage(path);
    ShowBusy(BusyStep::Finished);
    if (result.Succeeded()) state_.Document.PortalChanged = false;
    return result;
}

// The portal, its icon store and the page are written beside their targets first: one that cannot
// be written changes no file. Only then does the previous portal become the backup and the new files take
// their places. A page that cannot be made at all (a font size of 0, too large) does not keep
// the portal from being saved.
SaveResult PortalSession::WritePortalAndPage(const std::string& path) {
    const PortalDocument& doc = state_.Document;
    const std::string html = HtmlPathFor(path);
    const std::optional<TextWriter> page =
        MakePage(doc, html, notices_, DeadLinksToMarkIn(state_.DataFolder, notices_));
    ShowBusy(BusyStep::Going);
    StagedFile portalFile;
    StagedIconStore icons;
    StagedFile pageFile;
    if (!StagePortalFile(doc, path, portalFile, notices_) || !StagePortalIcons(doc, path, icons, notices_)) return {};
    ShowBusy(BusyStep::Going);
    if (page && !StageWithReport(*page, pageFile, html, TextWriter::Encoding::Utf8, heading::WritingHtml, notices_))
        return {};
    ShowBusy(BusyStep::Going);
    KeepAsBackup(portalFile.Target(), path);
    SaveResult result;
    result.PortalWritten =
        CommitWithReport(portalFile, path, heading::WritingPortal, notices_) && icons.Commit(notices_);
    result.PageWritten =
        result.PortalWritten && page && CommitWithReport(pageFile, html, heading::WritingHtml, notices_);
    return result;
}

bool PortalSession::Save() {
    if (untitled_) return SaveAs();  // as editors do: a new portal is named before it is written
    if (!SavePortalFiles(CurrentFile).Succeeded()) return false;
    notices_.ShowInfo("Your Web portal has been saved as:" + std::string(CRLF) + HtmlPathFor(CurrentFile));
    return true;
}

bool PortalSession::SaveIfWanted() {
    if (!state_.Document.PortalChanged) return true;
    const Answer answer = notices_.AskYesNoCancel("Save your changes?");
    if (answer == Answer::Cancel) return false;
    return answer == Answer::No || Save();
}

bool PortalSession::SaveAs() {
    std::string chosen = CurrentFile;
    if (!notices_.ShowSaveDialog(chosen, KivFilter, "Save Web Portal") || RefusesPortalPath(chosen, notices_))
        return false;
    std::error_code error;
    if (fs::exists(chosen, error) &&
        !notices_.AskYesNo(chosen + " already exists." + CRLF + "Do you want to replace it?"))
        return false;
    const std::string kept = CurrentFile;
    CurrentFile = chosen;
    if (!SavePortalFiles(CurrentFile).PortalWritten) {
        CurrentFile = kept;  // nothing was saved under the new name
        return false;
    }
    untitled_ = false;
    Named(CurrentFile);
    return true;
}

bool PortalSession::ChooseFileToOpen(std::string& path) {
    path = CurrentFile;
    return notices_.ShowOpenDialog(path, KivFilter, "Open Web Portal");
}

bool PortalSession::OpenPortal(const std::string& path) {
    if (RefusesPortalPath(path, notices_)) return false;  // a Save would put the page over it
    PortalDocument read = state_.Document;                // the reader's reset keeps LayoutHeader, as in place
    if (!ReadPortalFile(read, path, notices_)) {
        state_.Document.ErrorDetail = read.ErrorDetail;
        return false;
    }
    state_.Document = std::move(read);
    CurrentFile = path;
    untitled_ = false;
    return true;
}

void PortalSession::New() {
    ResetToDefaults(state_.Document);
    CurrentFile = FolderForNewPortal() + "Untitled.kiv";
    untitled_ = true;
}

// Where the user keeps portals: beside the one edited last, while its folder is there.
std::string PortalSession::FolderForNewPortal() const {
    const std::string newest = state_.RecentFiles.Page(state_.RecentFiles.FindLast());
    const std::string folder = newest.substr(0, newest.rfind('/') + 1);
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error) ? folder : state_.DataFolder;
}

void PortalSession::StartBrowser() {
    const std::string html = HtmlPathFor(CurrentFile);
    std::error_code error;
    if (untitled_ || state_.Document.PortalChanged || !fs::exists(html, error)) {
        // After a failed save the browser would show a page that is not this portal.
        if (!Save()) return;
    }
    OpenInBrowser(html, "");
}

std::string PortalSession::EnsureHtmlPage() {
    const std::string html = HtmlPathFor(CurrentFile);
    std::error_code error;
    if (!fs::exists(html, error)) Save();
    return html;
}

void PortalSession::OpenInBrowser(const std::string& document, const std::string& address) {
    const std::string program = platform_.FindBrowser();
    if (program.empty()) {
        notices_.ShowWarning("Could not find an application for " + document);
        return;
    }
    const std::string target = address.empty() ? document : address;
    std::string error;
    if (platform_.StartDetached(program, target, error)) return;
    const std::string command = "\"" + program + "\" \"" + target + "\"";
    notices_.ShowWarning("Could not run this command:" + std::string(CRLF) + command + CRLF + error);
}

std::string PortalSession::GetDesktopFolder() {
    const std::string desktop = platform_.DesktopFolder();
    if (desktop.empty()) {
        notices_.ShowWarning("The standard desktop does not exist.");
        return {};
    }
    return desktop.back() == '/' ? desktop : desktop + "/";
}

void PortalSession::CopyPortalToDesktop() {
    const std::string desktop = GetDesktopFolder();
    if (desktop.empty()) return;
    // An untitled portal is named (and so saved) first: its page is the one to copy.
    const bool savedAs = untitled_;
    if (savedAs && !SaveAs()) return;
    const std::string source = HtmlPathFor(CurrentFile);
    const std::string name = FileNamePart(source);
    const std::string target = desktop + name;
    std::error_code error;
    if (fs::exists(target, error) &&
        !notices_.AskYesNo("A file named " + name + " is already on the Desktop.  Replace it?"))
        return;
    if (!savedAs && !SavePortalFiles(CurrentFile).Succeeded()) return;  // the writers have reported
    // A portal kept on the desktop already has its page there: nothing to copy onto itself.
    if (!fs::equivalent(source, target, error) && !CopyFile(source, target)) return;
    notices_.ShowInfo("The file " + name + " was copied to the Desktop.");
}

// The copy replaces the one on the desktop as a whole, as every file the program writes.
bool PortalSession::CopyFile(const std::string& source, const std::string& target) {
    std::string error;
    if (CopyFileBytes(source, target, error)) return true;
    notices_.ShowWarning("Error copying portal" + std::string(CRLF) + error);
    return false;
}

bool PortalSession::SwitchSound() {
    state_.SoundOn = !state_.SoundOn;
    notices_.ShowInfo(std::string("Sound is now ") + (state_.SoundOn ? "on." : "off."));
    state_.Document.PortalChanged = true;
    return state_.SoundOn;
}

}  // namespace kiv
