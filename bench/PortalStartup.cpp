// The editor as the program starts it (see app/main.cpp), run to its first paint.
#include <QApplication>

#include "app/AppState.h"
#include "app/Portal1.h"
#include "app/QtNotices.h"
#include "app/QtPlatform.h"
#include "app/QtText.h"
#include "app/Startup.h"
#include "bench/FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kiv::bench::ExitAfterFirstPaint exitAfterFirstPaint;
    QApplication::setApplicationName("lumora-portal");
    QApplication::setDesktopFileName("lumora-portal");  // its icon and name on the desktop
    kiv::AppState state;
    state.AppFolder = kiv::AppFolderFor(kiv::FromQt(QApplication::applicationDirPath()));
    kiv::QtNotices notices;
    kiv::QtPlatform platform(state);
    kiv::Portal1 window(state, notices, platform);
    window.Startup();
    window.show();
    return QApplication::exec();
}
