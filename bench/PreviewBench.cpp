// The live preview on a maximal portal (50 buttons, 400 links, 100 labels, 400 layout entries):
// the time from the View menu's command to the first page shown, which includes loading the
// engine, and the time from a change of the title to the changed page shown, at its kept
// scroll position. Run under a display (Xvfb will do). On a busy machine the times on the clock
// grow with the load; the processor time of the editor and the engine's processes together is
// what the same work takes on an idle one (the engine works mostly in one process at a time).
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/LivePreview.h"
#include "app/PageView.h"
#include "app/PreviewWindow.h"
#include "portal/NewPortal.h"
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

// Runs the event loop until the page has been shown; the milliseconds since `clock` started.
double WaitForPage(PageView& view, const QElapsedTimer& clock) {
    bool shown = false;
    view.PageShown = [&shown, window = view.PageShown] {
        window();  // the preview window's own: it shows the page in place of its message
        shown = true;
    };
    while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    AppState state;
    state.Document = testing::FullPortal();
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    PortalSession session(state, notices, platform);
    std::string title = "A full portal";
    session.TitleBoxText = [&title] { return title; };
    QWidget owner;
    LivePreview preview(state, session, platform, &owner);

    QElapsedTimer clock;
    clock.start();
    const Processor processorAtStart = ProcessorMs();
    preview.SetShown(true);
    PageView* view = preview.Window()->View();
    if (!view) {
        std::printf("no engine: %s\n", qPrintable(preview.Window()->Message()));
        return 1;
    }
    const double firstOpen = WaitForPage(*view, clock);
    std::printf("page text: %zu bytes\n", preview.BuildPageText().size());
    const Processor opening = ProcessorMs() - processorAtStart;
    std::printf("first open, engine loaded and page shown: %.0f ms (processor %.0f ms, %.0f of it in the editor)\n",
                firstOpen, opening.All, opening.Editor);

    std::vector<double> updates;
    const Processor processorBefore = ProcessorMs();
    for (int n = 0; n < 30; ++n) {
        title = "A full portal " + std::to_string(n);
        clock.restart();
        preview.DocumentChanged();
        updates.push_back(WaitForPage(*view, clock));
    }
    const Processor updating = ProcessorMs() - processorBefore;
    const double count = double(updates.size());
    std::sort(updates.begin(), updates.end());
    std::printf(
        "title change to page shown, %zu changes: median %.1f ms, slowest %.1f ms "
        "(processor %.1f ms each, %.1f of it in the editor)\n",
        updates.size(), updates[updates.size() / 2], updates.back(), updating.All / count, updating.Editor / count);
    return 0;
}
