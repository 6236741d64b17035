// The live preview on a maximal portal (50 buttons, 400 links, 100 labels, 400 layout entries),
// timed until the user sees it: from the View menu's command to the page on screen (which
// includes loading the engine), and from a change of the title to the changed title on screen.
// "On screen" is read back from the window server (bench/OnScreen.h), so it needs a real display:
// run it through bench/preview_bench.sh (Xvfb with a window manager), which also runs the
// baseline, bench_preview_bare. The time at which the engine had laid the page out is given
// beside it. On a busy machine the times on the clock grow with the load; the processor time of
// the editor and the engine's processes together is what the same work takes on an idle one.
// Usage: bench_preview [file to write the page text to, for the baseline] [folder for screenshots]
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "OnScreen.h"
#include "portal/NewPortal.h"
#include "preview/LivePreview.h"
#include "preview/PageView.h"
#include "preview/PreviewWindow.h"
#include "session/AppState.h"
#include "session/PortalSession.h"
#include "support/FakePlatform.h"
#include "support/Portals.h"
#include "support/RecordingNotices.h"

using namespace kiv;

namespace {

struct Processor {
    double All = 0;     // this process and every process below it that still runs (the engine's
                        // helper and page processes), in milliseconds
    double Editor = 0;  // this process alone
    Processor operator-(const Processor& earlier) const { return {All - earlier.All, Editor - earlier.Editor}; }
};

// Processor time used so far, from /proc.
Processor ProcessorMs() {
    std::vector<std::pair<long, long>> parents;  // pid, parent pid
    long ticks = 0;
    long own = 0;
    std::vector<std::pair<long, long>> times;  // pid, user + system ticks
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13) continue;
        parents.emplace_back(entry.toLong(), fields[1].toLong());
        times.emplace_back(entry.toLong(), fields[11].toLong() + fields[12].toLong());
    }
    std::vector<long> family{long(getpid())};
    for (size_t i = 0; i < family.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == family[i]) family.push_back(pid);
    for (const auto& [pid, used] : times) {
        if (std::find(family.begin(), family.end(), pid) != family.end()) ticks += used;
        if (pid == family.front()) own = used;
    }
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    return {double(ticks) * tick, double(own) * tick};
}

// Counts the pages the engine has shown, keeping the preview window's own handler.
struct PagesShown {
    PagesShown(PageView& view, std::function<QRect()> area) {
        view.PageShown = [this, area, window = view.PageShown] {
            screenWhenShown = bench::ScreenHash(area());
            window();  // shows the page in place of the window's message
            if (++count == countBefore + 1) laidOutMs = clock ? clock->nsecsElapsed() / 1e6 : 0;
        };
    }
    // Starts counting anew: the time of the next page shown.
    void Expect() { countBefore = count; }
    int count = 0;
    int countBefore = 0;
    double laidOutMs = 0;
    size_t screenWhenShown = 0;
    const QElapsedTimer* clock = nullptr;
};

void Summarize(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%s, %zu changes: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", what, ms.size(),
                ms[ms.size() / 2], ms.front(), ms.back());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != "xcb") {
        std::printf("needs an X display to read the screen back (bench/preview_bench.sh starts one)\n");
        return 2;
    }
    AppState state;
    state.Document = testing::FullPortal();
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    PortalSession session(state, notices, platform);
    std::string title = "A full portal";
    session.TitleBoxText = [&title] { return title; };
    QWidget owner;  // the editor, in the left half of the screen; the preview takes the right
    owner.setGeometry(20, 40, 560, 700);
    owner.show();
    LivePreview preview(state, session, platform, &owner);
    if (argc > 1) {
        QFile page(argv[1]);
        if (page.open(QIODevice::WriteOnly)) page.write(QByteArray::fromStdString(preview.BuildPageText()));
    }
    // The top of the preview: its switches and the page's title.
    const auto top = [&preview] {
        const QWidget* window = preview.Window();
        return QRect(window->mapToGlobal(QPoint(0, 0)), QSize(window->width(), std::min(window->height(), 240)));
    };

    QElapsedTimer clock;
    clock.start();
    const Processor processorAtStart = ProcessorMs();
    preview.SetShown(true);
    const double windowMade = clock.nsecsElapsed() / 1e6;  // the engine's module loaded, its view made
    PageView* view = preview.Window()->View();
    if (!view) {
        std::printf("no engine: %s\n", qPrintable(preview.Window()->Message()));
        return 1;
    }
    PagesShown pages(*view, top);
    pages.clock = &clock;
    // Behind the window's message the page cannot be seen: it is on screen once shown and painted.
    const double firstOpen = bench::UntilOnScreen(
        top, clock, [&] { return pages.count > 0 && bench::ScreenHash(top()) != pages.screenWhenShown; });
    const Processor opening = ProcessorMs() - processorAtStart;
    std::printf("page text: %zu bytes, shown %d times\n", preview.BuildPageText().size(), pages.count);
    std::printf(
        "first open to page on screen: %.0f ms (window and view made at %.0f ms, page laid out at %.0f ms; "
        "processor %.0f ms until quiet, %.0f of it in the editor)\n",
        firstOpen, windowMade, pages.laidOutMs, opening.All, opening.Editor);
    const QString shots = argc > 2 ? argv[2] : "";
    const auto screenshot = [&shots](const char* name) {
        if (!shots.isEmpty()) QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/" + name + ".png");
    };
    screenshot("first-open");
    const QStringList softwareGl = bench::SoftwareGlMapped();
    std::printf("software OpenGL mapped: %s\n", softwareGl.isEmpty() ? "none" : qPrintable(softwareGl.join(", ")));

    std::vector<double> onScreen;
    std::vector<double> laidOut;
    for (int n = 0; n < 20; ++n) {
        title = "A full portal " + std::to_string(n);
        pages.Expect();
        const size_t before = bench::ScreenHash(top());
        clock.restart();
        preview.DocumentChanged();
        // Every change shows another title: done once it is laid out and the title has changed.
        onScreen.push_back(bench::UntilOnScreen(
            top, clock, [&] { return pages.count > pages.countBefore && bench::ScreenHash(top()) != before; }));
        laidOut.push_back(pages.laidOutMs);
    }
    screenshot("title-changed");
    Summarize("title change to page laid out", laidOut);
    Summarize("title change to title on screen", onScreen);

    // The processor's share, without reading the screen back: each change is left 150 ms to
    // paint before the next.
    const Processor processorBefore = ProcessorMs();
    constexpr int changes = 20;
    for (int n = 0; n < changes; ++n) {
        title = "Another title " + std::to_string(n);
        const int before = pages.count;
        preview.DocumentChanged();
        while (pages.count == before) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QEventLoop settle;
        QTimer::singleShot(150, &settle, &QEventLoop::quit);
        settle.exec();
    }
    const Processor updating = ProcessorMs() - processorBefore;
    std::printf("processor per title change: %.1f ms (%.1f of it in the editor)\n", updating.All / changes,
                updating.Editor / changes);
    return 0;
}
