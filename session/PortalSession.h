#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "session/AppState.h"

namespace kiv {

class Notices;
class Platform;

inline constexpr const char* KivFilter = "KIV files (*.kiv)|*.kiv";

struct SaveResult {
    bool PortalWritten = false;
    bool PageWritten = false;
    bool Succeeded() const { return PortalWritten && PageWritten; }
};

struct StartResult {
    bool PortalRead = false;     // the default portal was read whole
    bool Converted = false;      // a version 1.01 settings file brought the portal
    bool GivenFileRead = false;  // the portal given to Start was read whole and is CurrentFile
    bool GivenFileNew = false;   // the portal given to Start does not exist yet: a new one, saved there
};

// The file commands of the main window, without the window: the file being edited, saving
// with its backup, opening, the browser and the desktop copy. The window supplies the title as
// its title box shows it (the document takes it only when saved) and the busy pointer.
// A long command tells the window when it starts, between its steps and when it ends, so that
// the window can show the wait pointer once the command has taken long enough to be noticed.
enum class BusyStep { Started, Going, Finished };

class PortalSession {
public:
    PortalSession(AppState& state, Notices& notices, Platform& platform);

    std::function<std::string()> TitleBoxText = [] { return std::string(); };
    std::function<void(BusyStep)> ShowBusy = [](BusyStep) {};
    // Save As has given the portal a new name (CurrentFile), for the window to show.
    std::function<void(const std::string& path)> Named = [](const std::string&) {};

    std::string CurrentFile;   // the portal being edited: the target of Save
    std::string SettingsFile;  // kiv.ini in the data folder

    // The start-up steps that need no window: folders, the old settings file, the settings
    // and the default portal. A file given is read in place of the default portal as
    // OpenPortal reads it; only when that fails is the default portal read. A file given that
    // does not exist yet starts a new portal that Save writes there.
    StartResult Start(const std::string& fileToOpen = "");
    // The library of ready-made links and buttons, read from the program folder the first time
    // it is wanted: the window's first frame does not show it; the commands that use it, and
    // the first idle moment after the first paint, ask for it. Once read, it stays as it is.
    void LoadLibraryOnce();

    // Writes the portal file, its icon store and its page, and makes the previous portal file
    // portal.bak in the data folder (its store portal.bak.icons) once the new one is complete on disk; a portal or page that cannot be written
    // leaves every file as it was. Only a complete save clears PortalChanged; the writers report
    // their failures. A path whose page would be the portal itself is refused with a warning.
    SaveResult SavePortalFiles(const std::string& path);
    // The Save command: SavePortalFiles and, when it succeeded, where the page was saved. An
    // untitled portal is given its name by Save As instead.
    bool Save();
    // Asks "Save your changes?" when the portal has changed and saves on Yes. False when the
    // question was cancelled or the wanted save failed, so the caller does not throw the
    // changes away.
    bool SaveIfWanted();
    // Save As: true when the portal was written under the chosen name, now CurrentFile.
    bool SaveAs();

    // Reads a portal file into a fresh document: only a whole read replaces the portal and
    // CurrentFile; a failed one leaves both as they were (the reader has reported).
    bool OpenPortal(const std::string& path);
    // The Open dialog; true with the chosen path.
    bool ChooseFileToOpen(std::string& path);
    // A brand-new, untitled portal: Save asks for its name, starting from Untitled.kiv in the
    // folder of the newest recent portal, or else in the data folder.
    void New();
    bool Untitled() const { return untitled_; }

    void StartBrowser();
    // The page of the current portal, saved first when it does not exist.
    std::string EnsureHtmlPage();
    void OpenInBrowser(const std::string& document, const std::string& address);
    // The desktop folder ending in "/", or "" after a warning.
    std::string GetDesktopFolder();
    void CopyPortalToDesktop();

    // Switches the start sound; returns the new setting.
    bool SwitchSound();

private:
    bool StartNewPortalAt(const std::string& path);
    std::string FolderForNewPortal() const;
    void KeepUnconvertedPortal();
    std::string Version101Copy() const;
    bool ConvertedBefore() const;
    void ConvertVersion101();
    void KeepAsBackup(const std::filesystem::path& portal, const std::filesystem::path& path);
    SaveResult WritePortalAndPage(const std::string& path);
    bool CopyFile(const std::string& source, const std::string& target);

    AppState& state_;
    Notices& notices_;
    Platform& platform_;
    bool untitled_ = false;
    bool libraryLoaded_ = false;
};

}  // namespace kiv
