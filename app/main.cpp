#include "app/Editor.h"
#include "app/GuardedApplication.h"
#include "app/QtNotices.h"

int main(int argc, char* argv[]) {
    kiv::QtNotices notices;
    kiv::GuardedApplication application(argc, argv, notices);
    try {
        kiv::Editor editor;
        return QApplication::exec();
    } catch (...) {  // in the start-up, before any event
        application.ReportCurrentException();
        return 1;
    }
}
