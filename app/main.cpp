#include <QApplication>

#include "app/Editor.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    kiv::Editor editor;
    return QApplication::exec();
}
