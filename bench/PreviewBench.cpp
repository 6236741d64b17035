// The live preview on a maximal portal (50 buttons, 400 links, 100 labels, 400 layout entries):
// the time from the View menu's command to the first page shown, which includes loading the
// engine, and the time from a change of the title to the changed page shown, at its kept
// scroll position. Run under a display (Xvfb will do).
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/LivePreview.h"
#include "app/PageView.h"
#include "app/PortalSession.h"
#include "app/PreviewWindow.h"
#include "portal/NewPortal.h"
#include "support/FakePlatform.h"
#include "support/RecordingNotices.h"

using namespace kiv;

namespace {

void FillToCapacity(PortalDocument& doc) {
    ResetToDefaults(doc);
    for (int n = 1; n <= MaxLinks; ++n)
        doc.Links.Append({"Link number " + std::to_string(n) + " of the portal",
                          "https://www.example.org/section/" + std::to_string(n) + "/index.html?from=portal"});
    for (int n = 1; n <= MaxButtons; ++n)
        doc.Buttons.Append({"Search " + std::to_string(n), "",
                            "<form action=\"https://search.example/" + std::to_string(n) +
                                "\" method=\"get\"><input type=\"text\" name=\"q\" value=\"%%\" size=\"20\">"
                                "<input type=\"submit\" value=\"Go\"></form>"});
    for (int n = 1; n <= MaxTextLines; ++n) doc.AddTextLine("Label " + std::to_string(n) + ": <b>a few words</b>");
    for (int i = 0; doc.Layout.Count() < MaxLayoutCodes; ++i) {
        if (i < MaxCodeIndex) doc.Layout.Append(301 + i);
        else if (i < MaxCodeIndex + MaxButtons) doc.Layout.Append(101 + i - MaxCodeIndex);
        else if (i < MaxCodeIndex + MaxButtons + MaxTextLines) doc.Layout.Append(501 + i - MaxCodeIndex - MaxButtons);
        else doc.Layout.Append(i % 5 ? SpaceCode : NewColumnCode);
    }
}

// Runs the event loop until the page has been shown; the milliseconds since `clock` started.
double WaitForPage(PageView& view, const QElapsedTimer& clock) {
    bool shown = false;
    view.PageShown = [&shown] { shown = true; };
    while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    AppState state;
    FillToCapacity(state.Document);
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    PortalSession session(state, notices, platform);
    std::string title = "A full portal";
    session.TitleBoxText = [&title] { return title; };
    QWidget owner;
    LivePreview preview(state, session, &owner);

    QElapsedTimer clock;
    clock.start();
    preview.SetShown(true);
    PageView* view = preview.Window()->View();
    if (!view) {
        std::printf("no engine: %s\n", qPrintable(preview.Window()->Message()));
        return 1;
    }
    const double firstOpen = WaitForPage(*view, clock);
    std::printf("page text: %zu bytes\n", preview.BuildPageText().size());
    std::printf("first open, engine loaded and page shown: %.0f ms\n", firstOpen);

    std::vector<double> updates;
    for (int n = 0; n < 30; ++n) {
        title = "A full portal " + std::to_string(n);
        clock.restart();
        preview.DocumentChanged();
        updates.push_back(WaitForPage(*view, clock));
    }
    std::sort(updates.begin(), updates.end());
    std::printf("title change to page shown, %zu changes: median %.1f ms, slowest %.1f ms\n", updates.size(),
                updates[updates.size() / 2], updates.back());
    return 0;
}
