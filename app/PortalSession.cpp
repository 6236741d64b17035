#include "app/PortalSession.h"

#include <filesystem>
#include <system_error>

#include "base/FileNames.h"
#include "base/Notices.h"
#include "app/Platform.h"
#include "app/SettingsFile.h"
#include "app/Startup.h"
#include "html/HtmlWriter.h"
#include "library/LibraryFile.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "base/TextFile.h"
#include "portal/Version101Reader.h"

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
    if (settingsRead == SettingsConverted) {
        // The old settings file is replaced only at shutdown, so a take-over can run again
        // over a portal saved since: keep that one as the backup.
        MoveToBackup(CurrentFile);
        WritePortalFile(state_.Document, CurrentFile, notices_);
    }
    // A portal given on the command line is opened as Open does, in place of the default one.
    if (!fileToOpen.empty() && OpenPortal(fileToOpen)) result.GivenFileRead = true;
    else if (settingsRead == SettingsConverted) result.Converted = true;
    else result.PortalRead = ReadPortalFile(state_.Document, CurrentFile, notices_);
    LoadStartupLibrary(state_.Library, state_.AppFolder, state_.Document.ErrorDetail, notices_);
    state_.SelectedSlot = 0;
    return result;
}

// A version 1.01 settings file holds a whole portal, and shutdown replaces the settings file.
// When the take-over failed, a copy keeps that portal for the user (or a later version).
void PortalSession::KeepUnconvertedPortal() {
    TextReader reader;
    std::string error;
    if (!reader.Open(SettingsFile, error) || reader.AtEnd() || VersionOfLine(reader.ReadLine()) != Version101) return;
    const fs::path copy = state_.DataFolder + "kiv-v101.ini";
    std::error_code ignored;
    fs::copy_file(SettingsFile, copy, fs::copy_options::skip_existing, ignored);
}

void PortalSession::MoveToBackup(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return;
    const fs::path backup = state_.DataFolder + "portal.bak";
    fs::remove(backup, error);
    fs::rename(path, backup, error);
    // A portal on another file system than the data folder cannot be moved there.
    if (error) fs::copy_file(path, backup, fs::copy_options::overwrite_existing, error);
}

SaveResult PortalSession::SavePortalFiles(const std::string& path) {
    ShowBusy(true);
    MoveToBackup(path);
    PortalDocument& doc = state_.Document;
    doc.Title = TitleBoxText();
    SaveResult result;
    result.PortalWritten = WritePortalFile(doc, path, notices_);
    result.PageWritten = WriteHTML(doc, HtmlPathFor(path), notices_);
    ShowBusy(false);
    if (result.Succeeded()) doc.PortalChanged = false;
    return result;
}

bool PortalSession::Save() {
    if (!SavePortalFiles(CurrentFile).Succeeded()) return false;
    notices_.ShowInfo("Your Web portal has been saved as:" + std::string(CRLF) + HtmlPathFor(CurrentFile));
    return true;
}

bool PortalSession::SaveIfWanted() {
    if (!state_.Document.PortalChanged || !notices_.AskYesNo("Save your changes?")) return true;
    return Save();
}

bool PortalSession::SaveAs() {
    std::string chosen = CurrentFile;
    if (!notices_.ShowSaveDialog(chosen, KivFilter, "Save Web Portal")) return false;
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
    return true;
}

bool PortalSession::ChooseFileToOpen(std::string& path) {
    path = CurrentFile;
    return notices_.ShowOpenDialog(path, KivFilter, "Open Web Portal");
}

bool PortalSession::OpenPortal(const std::string& path) {
    PortalDocument read = state_.Document;  // the reader's reset keeps LayoutHeader, as in place
    if (!ReadPortalFile(read, path, notices_)) {
        state_.Document.ErrorDetail = read.ErrorDetail;
        return false;
    }
    state_.Document = std::move(read);
    CurrentFile = path;
    return true;
}

void PortalSession::New() {
    ResetToDefaults(state_.Document);
    CurrentFile = state_.AppFolder + "Untitled.kiv";
}

void PortalSession::StartBrowser() {
    const std::string html = HtmlPathFor(CurrentFile);
    std::error_code error;
    if (state_.Document.PortalChanged || !fs::exists(html, error)) {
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
    const std::string source = HtmlPathFor(CurrentFile);
    const std::string name = FileNamePart(source);
    const std::string target = desktop + name;
    std::error_code error;
    if (fs::exists(target, error) &&
        !notices_.AskYesNo("A file named " + name + " is already on the Desktop.  Replace it?"))
        return;
    if (!SavePortalFiles(CurrentFile).Succeeded()) return;  // the writers have reported
    // A portal kept on the desktop already has its page there: nothing to copy onto itself.
    const bool pageIsOnDesktop = fs::equivalent(source, target, error);
    if (!pageIsOnDesktop && !fs::copy_file(source, target, fs::copy_options::overwrite_existing, error)) {
        notices_.ShowWarning("Error copying portal" + std::string(CRLF) + error.message());
        return;
    }
    notices_.ShowInfo("The file " + name + " was copied to the Desktop.");
}

bool PortalSession::SwitchSound() {
    state_.SoundOn = !state_.SoundOn;
    notices_.ShowInfo(std::string("Sound is now ") + (state_.SoundOn ? "on." : "off."));
    state_.Document.PortalChanged = true;
    return state_.SoundOn;
}

}  // namespace kiv
