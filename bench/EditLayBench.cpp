#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include "app/AppState.h"
#include "layout_editor/EditLay.h"
#include "layout_editor/LayoutEntries.h"
#include "support/FakePlatform.h"
#include "support/RecordingNotices.h"

using namespace kiv;

namespace {

// A full portal: 400 links (the table's capacity; the first 199 are the ones a layout code can
// name), 50 buttons, 100 labels, and a layout of 400 entries that names 199 links, every
// button and label between column breaks and spaces.
AppState FullPortal() {
    AppState state;
    PortalDocument& doc = state.Document;
    for (int n = 1; n <= MaxLinks; ++n)
        doc.Links.Append({"Link number " + std::to_string((n * 37) % MaxLinks) + " of the portal",
                          "https://example.org/" + std::to_string(n)});
    for (int n = 1; n <= MaxButtons; ++n) doc.Buttons.Append({"Search " + std::to_string(n), "", "<form>%%</form>"});
    for (int n = 1; n <= MaxTextLines; ++n) doc.AddTextLine("Label " + std::to_string(n));
    for (int i = 0; doc.Layout.Count() < MaxLayoutCodes; ++i) {
        if (i < MaxCodeIndex) doc.Layout.Append(301 + i);
        else if (i < MaxCodeIndex + MaxButtons) doc.Layout.Append(101 + i - MaxCodeIndex);
        else if (i < MaxCodeIndex + MaxButtons + MaxTextLines) doc.Layout.Append(501 + i - MaxCodeIndex - MaxButtons);
        else doc.Layout.Append(i % 2 ? NewColumnCode : SpaceCode);
    }
    return state;
}

// Widgets post events (polish, layout) that a running program handles at once; handled outside
// the timing so the queue does not grow from one iteration to the next.
void FlushPostedEvents(benchmark::State& bench) {
    bench.PauseTiming();
    QCoreApplication::sendPostedEvents();
    bench.ResumeTiming();
}

void OpenEditor(benchmark::State& bench) {
    AppState state = FullPortal();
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
BENCHMARK(OpenEditor)->Unit(benchmark::kMicrosecond);

// The floor: two bare list widgets filled the plain way, one entry after another, with the
// same texts and codes.
void FillListWidget(QListWidget& list, const std::vector<ListEntry>& entries) {
    for (const ListEntry& entry : entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.Text));
        item->setData(Qt::UserRole, entry.EntryCode);
        list.addItem(item);
    }
}

void FillTwoListWidgets(benchmark::State& bench) {
    const AppState state = FullPortal();
    std::vector<ListEntry> layout;
    for (const int32_t code : state.Document.Layout) layout.push_back({LayoutEntryText(state.Document, code, state.Quote), code});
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
