#include <benchmark/benchmark.h>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QListWidget>

#include "bench/BareLists.h"
#include "gui/IconPictures.h"
#include "html/LinkIcon.h"
#include "layout_editor/EditLay.h"
#include "session/AppState.h"
#include "session/LayoutEntries.h"
#include "support/FakePlatform.h"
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

void OpenEditorOn(benchmark::State& bench, const PortalDocument& doc) {
    AppState state;
    state.Document = doc;
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    for (auto _ : bench) {
        {
            EditLay dialog(state, notices, platform);
            benchmark::DoNotOptimize(&dialog);
        }
        FlushPostedEvents(bench);
    }
}

// Every link and button without an icon: each wears its monogram.
void OpenEditor(benchmark::State& bench) { OpenEditorOn(bench, testing::FullPortal()); }
BENCHMARK(OpenEditor)->Unit(benchmark::kMicrosecond);

// Every site of the full portal (450) with an icon of its own, each to be decoded.
void OpenEditorWithIcons(benchmark::State& bench) {
    PortalDocument doc = testing::FullPortal();
    int hue = 0;
    const auto addIcon = [&](const Link& link) {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(hue++ % 360, 200, 200));
        doc.Icons.emplace(SiteOf(link.Url), StoredIconPng(image));
    };
    for (const Link& link : doc.Links) addIcon(link);
    for (const Button& button : doc.Buttons) addIcon(IconLinkOf(button));
    OpenEditorOn(bench, doc);
}
BENCHMARK(OpenEditorWithIcons)->Unit(benchmark::kMicrosecond);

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
