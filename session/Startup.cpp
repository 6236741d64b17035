/*
 * Works out the program's folders and fits a remembered window to the screen. AppFolderFor tells a
 * build tree from an installed program by looking for kivlib1.zel. GetDataFolder makes the data
 * folder under the platform's shared location, or falls back to the program folder with a warning,
 * and CopyOldIniFile then brings a settings file over from the program folder. Each filesystem
 * call takes an error_code, so a failure becomes a fallback or a warning, never an exception.
 */
#include "session/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Notices.h"
#include "base/TextFile.h"

namespace fs = std::filesystem;

namespace kiv {
namespace {

// lexically_normal folds the ".." steps, so "/opt/kiv/bin" joined with "../share/lumora-portal"
// gives "/opt/kiv/share/lumora-portal/". The '/' is added only when it is missing.
std::string AsFolder(const fs::path& path) {
    std::string folder = path.lexically_normal().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string AppFolderFor(const std::string& executableFolder) {
    const fs::path own(executableFolder);
    std::error_code ignored;
    // A path that cannot be checked counts as no file, so the installed layout is chosen.
    if (fs::is_regular_file(own / "kivlib1.zel", ignored)) return AsFolder(own);
    return AsFolder(own / ".." / "share" / "lumora-portal");
}

std::string DataFolderWithin(const std::string& commonDataFolder) {
    return AsFolder(fs::path(commonDataFolder) / "ZEL" / "KIV");
}

std::string DataFolderFromEnvironment() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset.
    if (dataHome && *dataHome) return DataFolderWithin(dataHome);
    const char* home = std::getenv("HOME");
    return DataFolderWithin(std::string(home ? home : ".") + "/.local/share");
}

std::string GetDataFolder(const std::string& appFolder, Platform& platform, Notices& notices) {
    const std::string common = platform.CommonDataFolder();
    if (!common.empty()) {
        const std::string folder = DataFolderWithin(common);
        std::error_code error;
        fs::create_directories(folder, error);  // no installer makes it on this platform
        if (fs::is_directory(folder, error)) return folder;
    }
    notices.ShowWarning("The standard data folder does not exist.");
    return appFolder;
}

void CopyOldIniFile(const std::string& oldDir, const std::string& newDir, Notices& notices) {
    const fs::path target = newDir + "kiv.ini";
    const fs::path source = oldDir + "kiv.ini";
    std::error_code error;
    // An existing target is never overwritten, and a missing source is no error. Once a copy has
    // been made, later calls return here.
    if (fs::exists(target, error) || !fs::is_regular_file(source, error)) return;
    if (fs::copy_file(source, target, error)) return;
    notices.ShowWarning(std::string("Error copying 'kiv.ini' from") + CRLF + oldDir + CRLF + "to" + CRLF + newDir +
                        CRLF + error.message());
}

WindowPlacement PlaceWithinScreen(WindowPlacement placement, ScreenTwips screen) {
    WindowPlacement& p = placement;
    if (p.Width < MinWindowWidth) p.Width = MinWindowWidth;
    if (p.Height < MinWindowHeight) p.Height = MinWindowHeight;
    // The far-edge moves come after these clamps, so they win. On a screen 19200 twips wide, Left
    // 15000 with Width 6615 becomes 12585, and Width 20000 gives -800.
    if (p.Top < 0) p.Top = 0;
    // In 64 bits: the values come from a file and may be anything.
    if (int64_t{p.Top} + p.Height > screen.Height) p.Top = screen.Height - p.Height;
    if (p.Left < 0) p.Left = 0;
    if (int64_t{p.Left} + p.Width > screen.Width) p.Left = screen.Width - p.Width;
    if (p.State != 0) p.State = 2;
    return placement;
}

}  // namespace kiv
