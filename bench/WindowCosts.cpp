// What the user waits for in three windows, each step in a function of its own so that
// callgrind tells its instructions (bench/window_costs.sh reads them and prints the ratios):
// - the first message box of a run (the confirmation of a first Save) beside a later one;
// - the Custom Font dialog with 3,000 installed families beside 24;
// - the layout editor on a maximal portal beside two bare lists of the same entries.
#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>
#include <QWindow>

#include "app/Portal1.h"
#include "appearance/FontFaces.h"
#include "appearance/OptFonts.h"
#include "bench/BareLists.h"
#include "gui/QtNotices.h"
#include "layout_editor/EditLay.h"
#include "session/AppState.h"
#include "session/LayoutEntries.h"
#include "support/FakePlatform.h"
#include "support/Portals.h"
#include "support/RecordingNotices.h"

// Kept apart: not inlined, and not folded into a function with the same body.
#define KIV_MEASURED __attribute__((noipa))

using namespace kiv;

namespace {

// The box is painted whole, as the user sees it, and then answered.
void AnswerOnceShown() {
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->grab();
            box->close();
        } else {
            AnswerOnceShown();
        }
    });
}

const char* SavedText = "Your Web portal has been saved as:\r\n/home/ann/.local/share/ZEL/KIV/portal.htm";

KIV_MEASURED void FirstSaveConfirmation(QtNotices& notices) {
    AnswerOnceShown();
    notices.ShowInfo(SavedText);
}

KIV_MEASURED void LaterSaveConfirmation(QtNotices& notices) {
    AnswerOnceShown();
    notices.ShowInfo(SavedText);
}

// Installed font families as the font database gives them: in alphabetical order, one in ten
// offered by a second foundry.
QStringList Families(int count) {
    QStringList families;
    for (int n = 0; n < count; ++n) {
        families << QString("Family %1").arg(n);
        if (n % 10 == 0) families << QString("Family %1 [foundry]").arg(n);
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

// The whole dialog as the user meets it, painted, on a machine with this many font families.
KIV_MEASURED void CustomFontDialog(AppState& state, const QStringList& families) {
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    OptFonts dialog(state, notices, platform, FacesOf(families));
    dialog.grab();
}

KIV_MEASURED void CustomFontDialog24(AppState& state, const QStringList& families) {
    CustomFontDialog(state, families);
}
KIV_MEASURED void CustomFontDialog3000(AppState& state, const QStringList& families) {
    CustomFontDialog(state, families);
}

KIV_MEASURED void LayoutEditor(AppState& state) {
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    EditLay dialog(state, notices, platform);
}

KIV_MEASURED void LayoutEditorAgain(AppState& state) { LayoutEditor(state); }

// The floor: the same entries, one after another, into two bare lists.
KIV_MEASURED void TwoBareLists(const std::vector<ListEntry>& layout, const std::vector<ListEntry>& links) {
    QListWidget list1;
    QListWidget list2;
    bench::FillListWidget(list1, layout);
    bench::FillListWidget(list2, links);
}

KIV_MEASURED void TwoBareListsAgain(const std::vector<ListEntry>& layout, const std::vector<ListEntry>& links) {
    TwoBareLists(layout, links);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtNotices notices;
    // The editor's window is on the screen, and has been for a moment, by the time the user
    // saves for the first time.
    AppState started;
    testing::FakePlatform platform;
    Portal1 window(started, notices, platform);
    window.resize(800, 600);  // as on the screen: large enough to show the panel whole
    window.show();
    while (!window.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QEventLoop moment;  // for its first paint and what follows it
    QTimer::singleShot(500, &moment, &QEventLoop::quit);
    moment.exec();
    FirstSaveConfirmation(notices);
    LaterSaveConfirmation(notices);

    // Each window is measured as a running program opens it: after it was opened once.
    AppState state;
    state.Document = testing::FullPortal();
    const QStringList families24 = Families(24);
    const QStringList families3000 = Families(3000);
    CustomFontDialog(state, families24);
    CustomFontDialog24(state, families24);
    CustomFontDialog3000(state, families3000);

    const std::vector<ListEntry> layout = bench::LayoutListEntries(state);
    const std::vector<ListEntry> links = LinkEntries(state.Document);
    TwoBareLists(layout, links);
    TwoBareListsAgain(layout, links);
    LayoutEditor(state);
    LayoutEditorAgain(state);
    return 0;
}
