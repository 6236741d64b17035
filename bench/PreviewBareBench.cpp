// The baseline of bench_preview: the same page in a plain QWebEngineView in a window of the
// preview's size, set up as Qt's documentation says, with none of the editor's code. Timed the
// same way, until the pixels are on screen: the first page (the engine loaded with it), then the
// title changed twenty times, each change set as a new page. With --software, Qt Quick draws in
// software and the browser is told there is no graphics device, as the preview does where there is
// none; without it, Qt's defaults (OpenGL, which Mesa emulates where there is no device).
// Usage: bench_preview_bare PAGE [--software]   (PAGE as bench_preview writes it)
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "OnScreen.h"

int main(int argc, char* argv[]) {
    const bool software = argc > 2 && QByteArray(argv[2]) == "--software";
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");  // its sandbox cannot run for root
    if (software) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    } else {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
    QApplication application(argc, argv);
    QFile file(argc > 1 ? argv[1] : "");
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("usage: bench_preview_bare PAGE [--software]\n");
        return 2;
    }
    const QString page = QString::fromUtf8(file.readAll());
    const QString title = ">A full portal<";

    QWidget editor;  // the editor's place, as in bench_preview
    editor.setGeometry(20, 40, 560, 700);
    editor.show();
    QElapsedTimer clock;
    clock.start();
    QWebEngineView view;
    view.setGeometry(640, 0, 640, 720);
    int loaded = 0;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&loaded](bool) { ++loaded; });
    const auto top = [&view] { return QRect(view.mapToGlobal(QPoint(0, 0)), QSize(view.width(), 240)); };
    const size_t screenBefore = kiv::bench::ScreenHash(top());
    view.setHtml(page);
    view.show();
    const double first = kiv::bench::UntilOnScreen(
        top, clock, [&] { return loaded > 0 && kiv::bench::ScreenHash(top()) != screenBefore; });
    std::printf("baseline (%s): first page on screen %.0f ms\n", software ? "software" : "Qt's defaults", first);
    const QStringList softwareGl = kiv::bench::SoftwareGlMapped();
    std::printf("baseline: software OpenGL mapped: %s\n",
                softwareGl.isEmpty() ? "none" : qPrintable(softwareGl.join(", ")));

    std::vector<double> ms;
    for (int n = 0; n < 20; ++n) {
        QString changed = page;
        changed.replace(title, QString(">A full portal %1<").arg(n));
        const int before = loaded;
        const size_t titleBefore = kiv::bench::ScreenHash(top());
        clock.restart();
        view.setHtml(changed);
        ms.push_back(kiv::bench::UntilOnScreen(
            top, clock, [&] { return loaded > before && kiv::bench::ScreenHash(top()) != titleBefore; }));
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "baseline: title change (new page) on screen, %zu changes: median %.1f ms, fastest %.1f, slowest %.1f\n",
        ms.size(), ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
