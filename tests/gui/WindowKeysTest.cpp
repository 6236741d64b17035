// Every window driven by keyboard alone: F1 shows its own help topic, Enter presses a focused
// button, the focus starts where the user's first step is and Enter there does the main
// button's work, Tab follows the screen, and no access key is claimed twice.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

#include "app/About.h"
#include "app/HelpWindow.h"
#include "app/Portal1.h"
#include "appearance/CustClr.h"
#include "appearance/EditFoot.h"
#include "appearance/OptFonts.h"
#include "appearance/Options.h"
#include "appearance/QuickFonts.h"
#include "appearance/SetColor.h"
#include "gui/HelpContext.h"
#include "import_export/BookmarkFolders.h"
#include "import_export/Export.h"
#include "import_export/Import.h"
#include "layout_editor/EditItem.h"
#include "layout_editor/EditLay.h"
#include "portal/NewPortal.h"
#include "session/AppState.h"
#include "support/Bookmarks.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

using testing::FakePlatform;
using testing::RecordingNotices;
using testing::TempFolder;

namespace {

// Everything one window needs, built fresh for each window so nothing passes from one window to
// the next.
struct World {
    TempFolder data;
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;

    // Starts from the defaults and adds one link, one button, one text line and layout entry 301.
    // That is the same code the Edit A Link row passes as EditItemCode.
    World() {
        ResetToDefaults(state.Document);
        // The data folder is kept with a trailing slash.
        state.DataFolder = data.Path().string() + "/";
        state.Document.Links.Append({"Weather", "https://weather.example/"});
        state.Document.Buttons.Append({"Search", "", "<form></form>"});
        state.Document.AddTextLine("Hello");
        state.Document.Layout.Append(301);
    }
};

struct WindowCase {
    const char* name;
    int helpContextId;
    std::function<QWidget*(World&)> make;
    // Where the focus starts; Enter there runs the main button, unless the box takes lines.
    std::function<QWidget*(QWidget*)> firstFocus;
    // False for the three rows where Enter is not checked: Color Schemes, Edit Footer and Main
    // window.
    bool enterConfirms = true;
};

// Sets state.EditItemCode before the window is built. It stays 0 for every row except the three
// EditItem rows (301, 101, 501).
template <typename Dialog>
std::function<QWidget*(World&)> Make(int16_t editItemCode = 0) {
    return [editItemCode](World& w) -> QWidget* {
        w.state.EditItemCode = editItemCode;
        // The caller owns the returned window; each test wraps it in a unique_ptr.
        return new Dialog(w.state, w.notices, w.platform);
    };
}

template <typename Dialog, typename Member>
std::function<QWidget*(QWidget*)> Focus(Member member) {
    // The member is read from the window passed in, so the widget is looked up in the shown
    // window, not when the table is built.
    return [member](QWidget* window) -> QWidget* { return static_cast<Dialog*>(window)->*member; };
}

// The group dialog of New From Start Page, over groups that outlive every window made of them.
QWidget* MakeStartPageGroups(World& w) {
    static const BookmarkFile groups{.Folders = {testing::FolderOf({"Media"}, 3), testing::FolderOf({"Tools"}, 2)}};
    return new BookmarkFolders(groups, w.state.Document, w.platform, nullptr, FromStartPage);
}

// Built once on first use; rows are tested in this order and failures are reported by name.
const std::vector<WindowCase>& Windows() {
    static const std::vector<WindowCase> windows{
        {"Edit Layout", help::EditLay, Make<EditLay>(), Focus<EditLay>(&EditLay::List2)},
        {"Edit A Link", help::EditItemLink, Make<EditItem>(301), Focus<EditItem>(&EditItem::Text1)},
        {"Edit A Button", help::EditItemButton, Make<EditItem>(101), Focus<EditItem>(&EditItem::Text1)},
        {"Edit A Label", help::EditItemLabel, Make<EditItem>(501), Focus<EditItem>(&EditItem::Text1)},
        {"Color Schemes", help::SetColor, Make<SetColor>(),
         [](QWidget* window) -> QWidget* { return static_cast<SetColor*>(window)->Command[3]; },
         false},  // scheme 4, top left
        {"Custom Colors", help::CustClr, Make<CustClr>(),
         [](QWidget* window) -> QWidget* { return static_cast<CustClr*>(window)->optWhat[0]; }},
        {"Fonts", help::QuickFonts, Make<QuickFonts>(),
         [](QWidget* window) -> QWidget* { return static_cast<QuickFonts*>(window)->optWhat[0]; }},
        {"Custom Font", help::OptFonts, Make<OptFonts>(), Focus<OptFonts>(&OptFonts::lstNew)},
        {"Edit Footer", help::EditFoot, Make<EditFoot>(), Focus<EditFoot>(&EditFoot::Text1), false},
        {"Options", help::Options, Make<Options>(),
         [](QWidget* window) -> QWidget* { return static_cast<Options*>(window)->optStyle[0]; }},
        {"Export", help::Export, Make<Export>(), Focus<Export>(&Export::Text1)},
        {"Import", help::Import, Make<Import>(), Focus<Import>(&Import::Text1)},
        {"New From Start Page", help::StartPageGroups, MakeStartPageGroups,
         Focus<BookmarkFolders>(&BookmarkFolders::treFolders)},
        {"About", help::About, Make<About>(), Focus<About>(&About::cmdOK)},
        {"Main window", help::Portal1, Make<Portal1>(), Focus<Portal1>(&Portal1::txtName), false},
    };
    return windows;
}

void ShowActive(QWidget* window) {
    window->show();
    // The window is made active because key clicks and QApplication::focusWidget act on the active
    // window.
    QApplication::setActiveWindow(window);
    // QVERIFY returns only from this helper, so a failure is recorded but the calling loop
    // continues.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The letter after a single "&" of a caption, lower case; 0 when there is none.
QChar AccessKey(const QString& caption) {
    // "&&" is skipped as a literal ampersand: "R&&D" gives none and "Save && &Close" gives 'c'. A
    // lone "&" at the end is ignored by the loop bound.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QChar();
}

// Every access key of the window with the captions that claim it.
std::map<QChar, QStringList> AccessKeys(QWidget* window) {
    std::map<QChar, QStringList> keys;
    auto claim = [&keys](const QString& caption) {
        // Keys are lower-cased, so "&Save" and "&sort" count as one key claimed twice.
        if (const QChar key = AccessKey(caption); !key.isNull()) keys[key] << caption;
    };
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) claim(button->text());
    for (const QGroupBox* box : window->findChildren<QGroupBox*>()) claim(box->title());
    // Labels count only with a buddy, since only then does Qt give their mnemonic a target.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy()) claim(label->text());
    return keys;
}

QPushButton* HelpButton(QWidget* window) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (QString(button->text()).remove('&') == "Help") return button;
    return nullptr;
}

}  // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, unlike SetColorTest, which starts the watchdog once.
    void init() { testing::StartModalWatchdog(this); }

    void f1ShowsTheWindowsOwnTopic() {
        for (const WindowCase& c : Windows()) {
            World w;
            // Declared after w, so the window is destroyed first, while the state it was built
            // over still exists.
            std::unique_ptr<QWidget> window(c.make(w));
            ShowActive(window.get());
            // F1 goes to the focused widget, or to the window itself when nothing holds focus. The
            // platform must then record exactly that window's one topic.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_F1);
            QVERIFY2(w.platform.helpShown == std::vector<int>{c.helpContextId}, c.name);
        }
    }

    void enterPressesTheFocusedButton() {
        for (const WindowCase& c : Windows()) {
            World w;
            std::unique_ptr<QWidget> window(c.make(w));
            ShowActive(window.get());
            QPushButton* help = HelpButton(window.get());
            if (!help) continue;  // About has OK alone
            help->setFocus();
            QTest::keyClick(help, Qt::Key_Return);
            QVERIFY2(w.platform.helpShown == std::vector<int>{c.helpContextId}, c.name);
            // Pressing Help must leave the window open.
            QVERIFY2(window->isVisible(), c.name);
        }
    }

    void focusStartsAtTheFirstStepAndEnterThereConfirms() {
        for (const WindowCase& c : Windows()) {
            World w;
            std::unique_ptr<QWidget> window(c.make(w));
            ShowActive(window.get());
            QWidget* first = c.firstFocus(window.get());
            // On failure the message names the class of whatever has the focus, or "nothing".
            QVERIFY2(QApplication::focusWidget() == first,
                     qPrintable(QString(c.name) + ": focus on " +
                                (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                             : QString("nothing"))));
            if (!c.enterConfirms) continue;
            QTest::keyClick(first, Qt::Key_Return);
            auto* dialog = qobject_cast<QDialog*>(window.get());
            // qobject_cast gives null for a window that is not a QDialog. Main window never
            // reaches here because its row sets enterConfirms to false.
            QVERIFY2(dialog && !dialog->isVisible() && dialog->result() == QDialog::Accepted, c.name);
        }
    }

    // Color Schemes starts on the first scheme: Enter chooses it, and then Enter confirms.
    void aChosenSchemeHandsEnterToOk() {
        World w;
        SetColor dialog(w.state, w.notices, w.platform);
        ShowActive(&dialog);
        // Enter on a scheme button chooses it and must move the focus to Save, so a second Enter
        // accepts.
        QTest::keyClick(dialog.Command[4], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.cmdSave);
        QTest::keyClick(dialog.cmdSave, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(w.state.Document.PortalChanged);
    }

    void noAccessKeyBelongsToTwoControls() {
        for (const WindowCase& c : Windows()) {
            World w;
            std::unique_ptr<QWidget> window(c.make(w));
            // The window is never shown, since only captions are read. The failure message lists
            // every caption sharing a key.
            for (const auto& [key, captions] : AccessKeys(window.get()))
                QVERIFY2(captions.size() == 1, qPrintable(QString(c.name) + ": " + captions.join(", ")));
        }
    }

    // Within one menu (and along the menu bar) each item has a letter of its own.
    void noAccessKeyBelongsToTwoItemsOfAMenu() {
        World w;
        Portal1 window(w.state, w.notices, w.platform);
        std::vector<const QWidget*> menus{window.menuBar()};
        // The menu bar and every QMenu are checked separately, so one letter may appear in
        // different menus.
        for (const QMenu* menu : window.findChildren<QMenu*>()) menus.push_back(menu);
        for (const QWidget* menu : menus) {
            std::map<QChar, QStringList> keys;
            for (const QAction* action : menu->actions())
                if (const QChar key = AccessKey(action->text()); !key.isNull()) keys[key] << action->text();
            for (const auto& [key, captions] : keys) QVERIFY2(captions.size() == 1, qPrintable(captions.join(", ")));
        }
    }

    // Tab runs down the file box's column, then down the buttons: the main button comes first.
    void tabFollowsTheScreenInTheFileDialogs() {
        World w;
        Export dialog(w.state, w.notices, w.platform);
        ShowActive(&dialog);
        QList<QWidget*> visited;
        // Each pass records the focused widget before pressing Tab, so five presses give the
        // starting widget and the next four.
        for (int i = 0; i < 5; ++i) {
            visited << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 (QList<QWidget*>{dialog.Text1, dialog.cmdBrowse, dialog.cmdExport, dialog.cmdCancel, dialog.cmdHelp}));
    }

    void escClosesTheHelpWindow() {
        // Made with new and no parent; the QPointer turns null once the window is deleted.
        QPointer<HelpWindow> help = new HelpWindow(QString(KIV_FIXTURES_DIR) + "/");
        help->ShowTopic(help::Portal1);
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->Browser(), Qt::Key_Escape);
        // QTRY_VERIFY polls until closing the window on Escape has also deleted it.
        QTRY_VERIFY(help.isNull());  // closed, and gone with it
    }
};

}  // namespace kiv

QTEST_MAIN(kiv::WindowKeysTest)
#include "WindowKeysTest.moc"
