// The editor as the program starts it (app/main.cpp), run to its first paint.
#include <QApplication>

#include "app/Editor.h"
#include "bench/FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kiv::bench::ExitAfterFirstPaint exitAfterFirstPaint;
    kiv::Editor editor;
    return QApplication::exec();
}
