/*
 * Drives the custom font dialog with a fresh fixture before each test. The face list is read
 * through the list view's model, and choosing a row updates the sample label. OK, Enter or Cancel
 * then decide whether the document's custom font and changed mark move. Faces are picked by what
 * the machine can set, since installed fonts differ between machines. The face-list cleanup is
 * checked on its own through FacesOf with a data table.
 */
#include <QFontDatabase>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "DialogFixture.h"
#include "appearance/FontFaces.h"
#include "appearance/OptFonts.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"

using namespace kiv;
using kiv::testing::RecordingNotices;

namespace {

// Counts the rows of the list's model rather than the selected items, so every listed face is
// included.
int FaceCount(const OptFonts& dialog) { return dialog.lstNew->model()->rowCount(); }
QString FaceAt(const OptFonts& dialog, int row) { return dialog.lstNew->model()->index(row, 0).data().toString(); }
int CurrentRow(const OptFonts& dialog) { return dialog.lstNew->currentIndex().row(); }
// Setting the current index is how the tests choose a face; the sample label follows it, as
// choosingAFontShowsItAndOkStoresIt checks.
void ChooseRow(OptFonts& dialog, int row) { dialog.lstNew->setCurrentIndex(dialog.lstNew->model()->index(row, 0)); }

}  // namespace

class OptFontsTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

private slots:
    // The watchdog starts once for the whole test object, while Renew in init gives each test its
    // own fixture.
    void initTestCase() { kiv::testing::StartModalWatchdog(this); }
    void init() { Renew(); }

    // The list opens on row 0, yet the sample shows Arial in 16 point on a cyan background. So the
    // sample starts from the document's stored font and not from the selection.
    void opensOnTheFirstFontAndShowsTheCurrentCustomFont() {
        OptFonts dialog(state, notices, platform);
        QStringList faces;
        for (int row = 0; row < FaceCount(dialog); ++row) faces << FaceAt(dialog, row);
        QVERIFY(faces.size() > 0);
        QStringList sorted = faces;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(faces, sorted);
        // removeDuplicates returns how many entries it dropped, so 0 means each face is listed
        // once; it runs after the sort check, so changing faces here cannot affect that check.
        QCOMPARE(faces.removeDuplicates(), 0);
        for (const QString& face : faces) QVERIFY2(!face.contains('['), qPrintable(face));

        QCOMPARE(CurrentRow(dialog), 0);
        QCOMPARE(dialog.lblSample->text(), QString("Arial"));
        QCOMPARE(dialog.lblSample->font().pointSize(), 16);
        QCOMPARE(dialog.lblSample->palette().color(QPalette::Window), QColor(0, 255, 255));
        QCOMPARE(dialog.Label4->text(), QString("Choose one font to be used as the custom font."));
        QVERIFY(Warnings().empty());
    }

    void aFontThatCannotBeSetWarnsAndShowsArial() {
        state.Document.CustomFont = "No Such Face 4711";
        // Guards the premise: if a machine had a family by this name, the fallback below would not
        // happen.
        QVERIFY(!QFontDatabase::hasFamily("No Such Face 4711"));
        OptFonts dialog(state, notices, platform);
        QCOMPARE(Warnings(), std::vector<std::string>{"Invalid font: No Such Face 4711"});
        // The label keeps the name that was asked for, while its font falls back to Arial.
        QCOMPARE(dialog.lblSample->text(), QString("No Such Face 4711"));
        QCOMPARE(dialog.lblSample->font().family(), QString("Arial"));
    }

    void choosingAFontShowsItAndOkStoresIt() {
        OptFonts dialog(state, notices, platform);
        // The last listed face that can be set: which ones there are depends on the machine.
        int row = FaceCount(dialog) - 1;
        while (row >= 0 && !CanSetFace(FaceAt(dialog, row))) --row;
        // Row ends at -1 only when no listed face passes CanSetFace.
        QVERIFY2(row >= 0, "no installed face can be set");
        const QString face = FaceAt(dialog, row);
        ChooseRow(dialog, row);
        QCOMPARE(dialog.lblSample->text(), face);
        QCOMPARE(dialog.lblSample->font().family(), face);
        dialog.cmdSave->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(state.Document.CustomFont), face);
        QVERIFY(state.Document.PortalChanged);
    }

    void okWithoutASelectedFontWarnsAndStaysOpen() {
        OptFonts dialog(state, notices, platform);
        // Shown first so that isVisible below tells whether the refused OK left the dialog open.
        dialog.show();
        dialog.lstNew->clearSelection();
        dialog.cmdSave->click();
        QCOMPARE(Warnings(), std::vector<std::string>{"Select a new font first."});
        QVERIFY(dialog.isVisible());
        // Arial and a clear mark are the fixture's starting state, so they show that nothing was
        // stored.
        QCOMPARE(state.Document.CustomFont, std::string("Arial"));
        QVERIFY(!state.Document.PortalChanged);
    }

    void enterInTheListConfirmsTheChosenFont() {
        OptFonts dialog(state, notices, platform);
        dialog.show();
        // The window must be active for the key click to reach the list, which holds the focus
        // when the dialog opens.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(dialog.lstNew->hasFocus());
        // Choosing row 1 needs at least two listed faces.
        ChooseRow(dialog, 1);
        QTest::keyClick(dialog.lstNew, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(state.Document.CustomFont), FaceAt(dialog, 1));
    }

    // Each face once, without the foundry, in alphabetical order whatever the letter case.
    // The font database gives them sorted; any other order is sorted here.
    void facesDropTheFoundryAndRepeats_data() {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("faces");
        // The three Nimbus Sans entries, two with a foundry, collapse into one, and lower-case
        // bitstream charter still sorts between Arial and Nimbus Sans.
        QTest::newRow("scattered") << QStringList{"Nimbus Sans [urw]", "bitstream charter", "Nimbus Sans [adobe]",
                                                  "Arial", "Nimbus Sans"}
                                   << QStringList{"Arial", "bitstream charter", "Nimbus Sans"};
        QTest::newRow("as the font database gives them")
            << QStringList{"Arial",      "bitstream charter", "C059 [UKWN]",
                           "C059 [urw]", "Nimbus Sans",       "Nimbus Sans Narrow [urw]"}
            << QStringList{"Arial", "bitstream charter", "C059", "Nimbus Sans", "Nimbus Sans Narrow"};
        // Repeats go only when the letter case matches too: sans [a] and sans [b] give one sans,
        // Sans stays apart, and Sans comes first.
        QTest::newRow("names apart only in letter case")
            << QStringList{"sans [a]", "Sans", "sans [b]"} << QStringList{"Sans", "sans"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void facesDropTheFoundryAndRepeats() {
        QFETCH(QStringList, families);
        QFETCH(QStringList, faces);
        // FacesOf is called directly, so this checks the cleanup without the dialog or the
        // machine's fonts.
        QCOMPARE(FacesOf(families), faces);
    }

    void cancelKeepsTheCustomFont() {
        OptFonts dialog(state, notices, platform);
        // A face is chosen before Cancel, to show that a selection alone stores nothing.
        ChooseRow(dialog, 1);
        dialog.cmdCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(state.Document.CustomFont, std::string("Arial"));
        QVERIFY(!state.Document.PortalChanged);
    }

    void helpShowsTheTopic() {
        OptFonts dialog(state, notices, platform);
        dialog.cmdHelp->click();
        // One click gives exactly one recorded topic in the fake platform.
        QCOMPARE(platform.helpShown, std::vector<int>{1002});
    }
};

QTEST_MAIN(OptFontsTest)
#include "OptFontsTest.moc"
