#include "app/Editor.h"

#include <QApplication>

#include <filesystem>

#include "gui/QtText.h"
#include "session/Startup.h"

namespace kiv {
namespace {

// A path from a terminal is relative to its folder; the recent list and Save want it whole.
std::string WholePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return path.empty() || error ? path : whole.lexically_normal().string();
}

}  // namespace

Editor::Editor(const std::string& fileToOpen) : platform_(state_), window_(state_, notices_, platform_) {
    QApplication::setApplicationName("lumora-portal");
    QApplication::setDesktopFileName("lumora-portal");  // its icon and name on the desktop
    state_.AppFolder = AppFolderFor(FromQt(QApplication::applicationDirPath()));
    window_.Startup(WholePath(fileToOpen));
    window_.show();
}

}  // namespace kiv
