#include "app/Editor.h"

#include <QApplication>

#include "app/QtText.h"
#include "app/Startup.h"

namespace kiv {

Editor::Editor() : platform_(state_), window_(state_, notices_, platform_) {
    QApplication::setApplicationName("lumora-portal");
    QApplication::setDesktopFileName("lumora-portal");  // its icon and name on the desktop
    QApplication::setWindowIcon(window_.windowIcon());  // every dialog and message box shows it too
    state_.AppFolder = AppFolderFor(FromQt(QApplication::applicationDirPath()));
    window_.Startup();
    window_.show();
}

}  // namespace kiv
