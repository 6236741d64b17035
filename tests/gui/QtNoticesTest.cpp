/*
 * Checks how the Qt notice layer shows message boxes, questions and file dialogs, and how it turns
 * pipe-separated filters into Qt's form. Each test arms WhenModalOpens with a handler before
 * making the blocking call. The handler inspects the modal that opens, then dismisses it, so the
 * call returns with that answer. The watchdog is started once in initTestCase, before any test
 * opens a modal.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>
#include <functional>
#include <utility>
#include <vector>

#include "gui/QtNotices.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

namespace kiv {

using testing::TempFolder;
using testing::WhenModalOpens;

class QtNoticesTest : public QObject {
    Q_OBJECT

    QtNotices notices;

    // Answers the next message box with `button` after checking what it shows.
    void Expect(QMessageBox::Icon icon, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton button) {
        // The handler captures the three arguments by value so that it can run later, inside the
        // call that opens the box.
        WhenModalOpens([=](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("Lumora Portal Generator"));
            QCOMPARE(box->icon(), icon);
            QCOMPARE(box->standardButtons(), buttons);
            // Callers pass "\r\n" line breaks while the box must show "\n", so each show call has
            // to turn CRLF into plain newlines.
            QCOMPARE(box->text(), QString("Error reading INI file:\n/data/kiv.ini\nWrong file type"));
            // Clicking the button closes the box, and the pending call then returns with that
            // button's result.
            box->button(button)->click();
        });
    }

private slots:
    void initTestCase() { testing::StartModalWatchdog(this); }

    void messageBoxesCarryTheTitleIconAndButtons() {
        const std::string text = "Error reading INI file:\r\n/data/kiv.ini\r\nWrong file type";
        // Each Expect is armed just before the one call whose box it answers, because that call
        // does not return until the box is dismissed.
        Expect(QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        notices.ShowWarning(text);
        Expect(QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
        notices.ShowInfo(text);
        Expect(QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
        notices.ShowError(text);
        Expect(QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // AskYesNo maps Yes to true and No to false, as the next pair of steps shows.
        QVERIFY(notices.AskYesNo(text));
        Expect(QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        QVERIFY(!notices.AskYesNo(text));
    }

    // Esc and the box's close button put the question off, as its Cancel button does.
    void aQuestionThatCanBePutOffTakesEscAndCloseAsCancel() {
        using Action = std::function<void(QMessageBox*)>;
        // Wraps a button click in an Action so that the click cases and the Esc and close lambdas
        // share one element type.
        const auto click = [](QMessageBox::StandardButton button) {
            return Action([button](QMessageBox* box) { box->button(button)->click(); });
        };
        // There are five cases: three buttons, plus Esc and closing the window, and both of those
        // must give Cancel.
        const std::vector<std::pair<Action, Answer>> cases{
            {click(QMessageBox::Yes), Answer::Yes},
            {click(QMessageBox::No), Answer::No},
            {click(QMessageBox::Cancel), Answer::Cancel},
            {[](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, Answer::Cancel},
            {[](QMessageBox* box) { box->close(); }, Answer::Cancel},
        };
        for (const auto& [action, expected] : cases) {
            // A fresh handler is armed for each case, and it copies that case's action.
            WhenModalOpens([action](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                QCOMPARE(box->icon(), QMessageBox::Question);
                QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                QCOMPARE(box->text(), QString("Save your changes?"));
                action(box);
            });
            QCOMPARE(notices.AskYesNoCancel("Save your changes?"), expected);
        }
    }

    // QtFilterOf keeps only the labels of each label|pattern pair and joins them with ";;". It
    // turns ";" inside a label into a space and "*.*" into "*". For example, "Web pages
    // (*.htm;*.html)|…|All Files (*.*)|*.*" becomes "Web pages (*.htm *.html);;All Files (*)".
    void filtersAreWrittenAsQtWritesThem() {
        QCOMPARE(QtFilterOf("KIV files (*.kiv)|*.kiv"), QString("KIV files (*.kiv)"));
        QCOMPARE(QtFilterOf("ZEL files (*.zel)|*.zel|All Files (*.*)|*.*"),
                 QString("ZEL files (*.zel);;All Files (*)"));
        QCOMPARE(QtFilterOf("Web pages (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*"),
                 QString("Web pages (*.htm *.html);;All Files (*)"));
    }

    // A rejected Save dialog returns false and leaves the name as it was. An accepted Open dialog
    // returns true and writes the full chosen path back.
    void fileDialogsTakeTheChosenPathOrKeepTheName() {
        TempFolder folder;
        const QString chosen = QString::fromStdString((folder / "new portal.kiv").string());
        // The file is written so that the typed path names a file that exists when the Open dialog
        // accepts it.
        testing::WriteBytes(folder / "new portal.kiv", "725\r\n");
        WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Save Web Portal"));
            // The selected filter is the label that QtFilterOf made, not the raw pipe string.
            QCOMPARE(dialog->selectedNameFilter(), QString("KIV files (*.kiv)"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            dialog->reject();
        });
        std::string name = "/home/ann/portal.kiv";
        QVERIFY(!notices.ShowSaveDialog(name, "KIV files (*.kiv)|*.kiv", "Save Web Portal"));
        QCOMPARE(name, std::string("/home/ann/portal.kiv"));

        WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Open Web Portal"));
            // The name field is found by its object name, and QVERIFY fails the test if the dialog
            // has no such child.
            auto* typed = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(typed);
            QCOMPARE(typed->text(), QString("portal.kiv"));  // the name it was given
            typed->setText(chosen);
            // accept is virtual, so QFileDialog's own accept still runs through the base pointer
            // and takes the typed path.
            static_cast<QDialog*>(dialog)->accept();  // as its Open button does
        });
        name = "portal.kiv";
        QVERIFY(notices.ShowOpenDialog(name, "KIV files (*.kiv)|*.kiv", "Open Web Portal"));
        QCOMPARE(QString::fromStdString(name), chosen);
    }
};

}  // namespace kiv

// QTEST_MAIN builds the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(kiv::QtNoticesTest)
#include "QtNoticesTest.moc"
