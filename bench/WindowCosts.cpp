// What the user waits for in three windows, each step in a function of its own so that
// callgrind tells its instructions (bench/window_costs.sh reads them and prints the ratios):
// - the first Save of a run, from the key press to the confirmation painted on the screen,
//   beside a later one, in the running editor on a real portal;
// - the Custom Font dialog with 3,000 installed families beside 24;
// - the layout editor on a maximal portal, opened and painted on the screen, beside a dialog of
//   the same widgets (two lists of the same entries, the same buttons) in plain Qt at its size.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Editor.h"
#include "app/Portal1.h"
#include "appearance/FontFaces.h"
#include "appearance/OptFonts.h"
#include "bench/BareLists.h"
#include "layout_editor/EditLay.h"
#include "library/LibraryFile.h"
#include "session/AppState.h"
#include "session/LayoutEntries.h"
#include "session/Startup.h"
#include "support/FakePlatform.h"
#include "support/Portals.h"
#include "support/RecordingNotices.h"

// Kept apart: not inlined, and not folded into a function with the same body.
#define KIV_MEASURED __attribute__((noipa))

using namespace kiv;

namespace {

// Closes the first modal window (a message box, a dialog) once its first paint has been
// delivered and flushed to the screen: what the user waits for ends there.
class CloseOncePainted : public QObject {
public:
    CloseOncePainted() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !closing_ && widget && widget->window()->isModal()) {
            closing_ = true;
            QTimer::singleShot(0, widget->window(), &QWidget::close);  // after the rest of the paint
        }
        return false;
    }

private:
    bool closing_ = false;
};

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ctrl+S as the keyboard gives it to the window's focused box, through the shortcut to the
// save, its confirmation box shown, painted and closed.
void PressSave(Portal1& window) {
    CloseOncePainted closer;
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_S, Qt::ControlModifier);
}

KIV_MEASURED void FirstSave(Portal1& window) { PressSave(window); }
KIV_MEASURED void LaterSave(Portal1& window) { PressSave(window); }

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

// Opened as the main window opens it, shown until its first paint is on the screen.
KIV_MEASURED QSize LayoutEditor(AppState& state, QWidget& parent) {
    testing::RecordingNotices notices;
    testing::FakePlatform platform;
    EditLay dialog(state, notices, platform, &parent);
    CloseOncePainted closer;
    dialog.exec();
    return dialog.size();
}

KIV_MEASURED QSize LayoutEditorAgain(AppState& state, QWidget& parent) { return LayoutEditor(state, parent); }

QVBoxLayout* Column(std::initializer_list<const char*> captions, QWidget* parent) {
    auto* column = new QVBoxLayout;
    for (const char* caption : captions) column->addWidget(new QPushButton(caption, parent));
    column->addStretch();
    return column;
}

// The floor: the layout editor's widgets in plain Qt, its two lists filled with the same entries
// one after another, at the size the layout editor has on the screen.
KIV_MEASURED void SameWidgetsDialog(const std::vector<ListEntry>& layout, const std::vector<ListEntry>& links,
                                    const QStringList& categories, QSize size, QWidget& parent) {
    QDialog dialog(&parent);
    auto* tables = new QGroupBox("List", &dialog);
    auto* options = new QGridLayout(tables);
    int n = 0;
    for (const char* caption : {"Links", "Buttons", "Link Library", "Button Library"})
        options->addWidget(new QRadioButton(caption, tables), n / 2, n % 2), ++n;
    auto* help = new QLabel(
        "To add a link or button to your Web portal, select the link or button from the list on "
        "the left.  Then select where you want it to go in the list on the right.  Finally, "
        "click Add.",
        &dialog);
    help->setWordWrap(true);
    QListWidget* lists[2] = {new QListWidget(&dialog), new QListWidget(&dialog)};
    for (QListWidget* list : lists) {
        list->setFixedSize(280, 380);
        list->setUniformItemSizes(true);  // what any list of a few hundred entries wants
    }
    bench::FillListWidget(*lists[0], links);
    bench::FillListWidget(*lists[1], layout);
    auto* category = new QComboBox(&dialog);  // shown with the library tables only
    category->addItems(categories);
    category->hide();
    auto* grid = new QGridLayout(&dialog);
    grid->addWidget(tables, 0, 0, 1, 2);
    grid->addWidget(help, 0, 2, 1, 2);
    grid->addLayout(Column({"&OK", "&Cancel", "&Help"}, &dialog), 0, 4);
    grid->addWidget(new QLabel("Links", &dialog), 1, 1);
    grid->addWidget(new QLabel("Portal Layout", &dialog), 1, 3);
    grid->addLayout(Column({"Edit", "New", "Delete", "Clear"}, &dialog), 2, 0);
    grid->addWidget(lists[0], 2, 1);
    grid->addWidget(new QPushButton("&Add >", &dialog), 2, 2, Qt::AlignCenter);
    grid->addWidget(lists[1], 2, 3);
    grid->addLayout(Column({"Higher", "Lower", "&Edit", "New &Label", "Space", "Column", "Delete", "Clear"}, &dialog),
                    2, 4);
    grid->addWidget(category, 3, 1);
    dialog.setFixedSize(size);
    CloseOncePainted closer;
    dialog.exec();
}

KIV_MEASURED void SameWidgetsDialogAgain(const std::vector<ListEntry>& layout, const std::vector<ListEntry>& links,
                                         const QStringList& categories, QSize size, QWidget& parent) {
    SameWidgetsDialog(layout, links, categories, size, parent);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The editor as the program starts it, on the portal of its data folder. The user saves
    // once the window has been on the screen for a moment and the logo has gone.
    const Editor editor;
    Portal1* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* portal = qobject_cast<Portal1*>(widget)) window = portal;
    while (window->pic3->isVisible() || !window->isActiveWindow()) Wait(100);
    Wait(500);
    FirstSave(*window);
    LaterSave(*window);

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
    testing::RecordingNotices notices;
    LoadStartupLibrary(state.Library, AppFolderFor(QApplication::applicationDirPath().toStdString()),
                       state.Document.ErrorDetail, notices);
    QStringList categories{QString::fromStdString(state.Library.AllCategories.DisplayName)};
    for (const CategoryEntry& category : state.Library.Categories)
        categories << QString::fromStdString(category.DisplayName);
    const QSize size = LayoutEditor(state, *window);
    LayoutEditorAgain(state, *window);
    SameWidgetsDialog(layout, links, categories, size, *window);
    SameWidgetsDialogAgain(layout, links, categories, size, *window);
    return 0;
}
