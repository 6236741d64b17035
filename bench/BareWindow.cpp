// The yardstick for the editor's start-up: a bare Qt main window with a menu bar and ten
// buttons, run to its first paint.
#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "bench/FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kiv::bench::ExitAfterFirstPaint exitAfterFirstPaint;
    QMainWindow window;
    for (const char* menu : {"&File", "Se&ttings", "&Help"}) window.menuBar()->addMenu(menu)->addAction("Item");
    auto* area = new QWidget(&window);
    auto* grid = new QGridLayout(area);
    for (int i = 0; i < 10; ++i) grid->addWidget(new QPushButton(QString("Button %1").arg(i + 1)), i / 5, i % 5);
    window.setCentralWidget(area);
    window.setWindowTitle("Bare window");
    window.showMaximized();
    return QApplication::exec();
}
