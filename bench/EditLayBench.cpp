#include <benchmark/benchmark.h>
#include <QApplication>
#include <QColor>
#include <QListWidget>

#include "bench/BareLists.h"
#include "layout_editor/EditLay.h"
#include "session/AppState.h"
#include "session/LayoutEntries.h"
#include "support/FakePlatform.h"
#include "support/FilledIcon.h"
#include "support/Portals.h"
#include "support/RecordingNotices.h"

using namespace kiv;
using bench::FillListWidget;
using bench::LayoutListEntries;

namespace {

// Widgets post events (polish, layout) that a running program handles at once; handled outside
// the timing so the queue does not grow from one iteration to the next.
void FlushPostedEvents(benchmark::State& bench) {
    bench.PauseTiming();
    QCoreApplication::sendPostedEvents();
    bench.ResumeTiming();
}

void OpenEditorOn(benchmark::State& bench, const PortalDocument& doc, bool painted) {
    AppState state;
    state.Document = doc;
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    for (auto _ : bench) {
        {
            EditLay dialog(state, notices, platform);
            if (painted) dialog.grab();
            benchmark::DoNotOptimize(&dialog);
        }
        FlushPostedEvents(bench);
    }
}

// Every site of the full portal (400 links, 50 buttons) with an icon of its own, each of them
// to be decoded where the lists show it.
PortalDocument FullPortalWithIcons() {
    PortalDocument doc = testing::FullPortal();
    const auto addIcon = [&doc](const std::string& site, int hue) {
        doc.Icons.emplace(site, testing::FilledIconPng(QColor::fromHsv(hue % 360, 200, 200)));
    };
    for (int i = 1; i <= MaxLinks; ++i) addIcon("site" + std::to_string(i) + ".example", i);
    for (int i = 1; i <= MaxButtons; ++i) addIcon("search" + std::to_string(i) + ".example", 7 * i);
    return doc;
}

// Links and buttons without icons wear their monograms.
void OpenEditor(benchmark::State& bench) { OpenEditorOn(bench, testing::FullPortal(), false); }
void OpenEditorWithIcons(benchmark::State& bench) { OpenEditorOn(bench, FullPortalWithIcons(), false); }
// Opened and painted whole, as the user first sees it.
void PaintEditor(benchmark::State& bench) { OpenEditorOn(bench, testing::FullPortal(), true); }
void PaintEditorWithIcons(benchmark::State& bench) { OpenEditorOn(bench, FullPortalWithIcons(), true); }
BENCHMARK(OpenEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenEditorWithIcons)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintEditor)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintEditorWithIcons)->Unit(benchmark::kMicrosecond);

// The floor: two bare list widgets with the same texts and codes.
void FillTwoListWidgets(benchmark::State& bench) {
    AppState state;
    state.Document = testing::FullPortal();
    const std::vector<ListEntry> layout = LayoutListEntries(state);
    const std::vector<ListEntry> links = LinkEntries(state.Document);
    for (auto _ : bench) {
        {
            QListWidget list1;
            QListWidget list2;
            FillListWidget(list1, layout);
            FillListWidget(list2, links);
            benchmark::DoNotOptimize(&list1);
        }
        FlushPostedEvents(bench);
    }
}
BENCHMARK(FillTwoListWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
