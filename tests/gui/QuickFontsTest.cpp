/*
 * Tests the quick font dialog. It opens on the page-title slot and shows each font slot's face and
 * size as list entries. Saving writes the shown entries back to the document and marks it changed
 * only when a value differs. DialogFixture supplies state, notices, platform and the recorded
 * warnings. init renews them before every test, so each test starts from the same default
 * document. A modal handler drives the nested custom-font dialog.
 */
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "DialogFixture.h"
#include "appearance/FontFaces.h"
#include "appearance/OptFonts.h"
#include "appearance/QuickFonts.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"

using namespace kiv;
using kiv::testing::RecordingNotices;

namespace {

// initTestCase checks that this family is absent, so setting it as a face is sure to fail.
constexpr const char* MissingFace = "No Such Face 4711";

// Returns an empty string when nothing is selected, so a comparison fails instead of dereferencing
// null.
QString CurrentText(const QListWidget* list) { return list->currentItem() ? list->currentItem()->text() : QString(); }

}  // namespace

class QuickFontsTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        kiv::testing::StartModalWatchdog(this);
        QVERIFY(!QFontDatabase::hasFamily(MissingFace));
    }
    void init() { Renew(); }

    void opensOnThePageTitleWhateverWasChosenLast() {
        // Any earlier slot is ignored: opening the dialog selects the title and resets
        // SelectedSlot to 0.
        state.SelectedSlot = 3;
        QuickFonts dialog(state, notices, platform);
        QVERIFY(dialog.optWhat[TitleFont]->isChecked());
        QCOMPARE(state.SelectedSlot, int16_t(0));
        QCOMPARE(dialog.Frame1->title(), QString("Step 2.  Change font of Page Title"));
        // The default title font is stored as "ARIAL" at size 20 and bold, and it is shown as
        // "Arial" and "5 - Big".
        QCOMPARE(CurrentText(dialog.lstFace), QString("Arial"));
        QCOMPARE(CurrentText(dialog.lstSize), QString("5 - Big"));
        QVERIFY(dialog.chkBold->isChecked());
        QVERIFY(!dialog.chkItalic->isChecked());
        QCOMPARE(dialog.lblSample->text(), QString("Arial"));
        QVERIFY(dialog.lblSample->font().bold());
        QVERIFY(Warnings().empty());  // the built-in faces are always shown
    }

    // Sizes map onto list entries: 11 becomes 12, 0 becomes 10, 999 becomes 48, but 1000 becomes
    // 10. Faces match by case, so "arial" and unknown faces fall back to Times New Roman, stored
    // as "TIMES".
    void aShownSlotTakesTheEntriesItShows_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("faceShown");
        QTest::addColumn<QString>("sizeShown");
        QTest::addColumn<QString>("faceStored");
        QTest::addColumn<int>("sizeStored");
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged") << "ARIAL" << 20 << "Arial"
                                   << "5 - Big"
                                   << "ARIAL" << 20 << false;
        QTest::newRow("11") << "ARIAL" << 11 << "Arial"
                            << "2 - Smaller"
                            << "ARIAL" << 12 << true;
        QTest::newRow("0") << "ARIAL" << 0 << "Arial"
                           << "1 - Smallest"
                           << "ARIAL" << 10 << true;
        QTest::newRow("999") << "ARIAL" << 999 << "Arial"
                             << "8 - Biggest"
                             << "ARIAL" << 48 << true;
        QTest::newRow("1000") << "ARIAL" << 1000 << "Arial"
                              << "1 - Smallest"
                              << "ARIAL" << 10 << true;
        QTest::newRow("lower case") << "arial" << 20 << "Times New Roman"
                                    << "5 - Big"
                                    << "TIMES" << 20 << true;
        QTest::newRow("unknown") << "Comic Sans MS" << 20 << "Times New Roman"
                                 << "5 - Big"
                                 << "TIMES" << 20 << true;
        QTest::newRow("custom") << "CUSTOM1" << 16 << "Arial (custom)"
                                << "4 - Normal"
                                << "CUSTOM1" << 16 << false;
    }
    void aShownSlotTakesTheEntriesItShows() {
        QFETCH(QString, face);
        QFETCH(int, size);
        QFETCH(QString, faceShown);
        QFETCH(QString, sizeShown);
        QFETCH(QString, faceStored);
        QFETCH(int, sizeStored);
        QFETCH(bool, changed);
        // Only the title slot is shown. Saving stores what it shows, and changed is true only when
        // that differs from what was set.
        PortalDocument& doc = state.Document;
        doc.Fonts[TitleFont].Face = face.toStdString();
        doc.Fonts[TitleFont].Size = int16_t(size);
        doc.Fonts[FooterFont] = Font{"Comic Sans MS", 11, false, false};  // never shown
        QuickFonts dialog(state, notices, platform);
        QCOMPARE(CurrentText(dialog.lstFace), faceShown);
        QCOMPARE(CurrentText(dialog.lstSize), sizeShown);
        dialog.cmdSave->click();
        QCOMPARE(QString::fromStdString(doc.Fonts[TitleFont].Face), faceStored);
        QCOMPARE(int(doc.Fonts[TitleFont].Size), sizeStored);
        QCOMPARE(doc.PortalChanged, changed);
        // The footer slot was never shown, so its unlisted face and size survive the save
        // unchanged.
        QCOMPARE(doc.Fonts[FooterFont], (Font{"Comic Sans MS", 11, false, false}));
    }

    void okWithoutChangeKeepsTheChangedMark_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged portal") << false;
        QTest::newRow("changed portal") << true;
    }
    void okWithoutChangeKeepsTheChangedMark() {
        QFETCH(bool, changed);
        state.Document.PortalChanged = changed;
        const auto fonts = state.Document.Fonts;
        QuickFonts dialog(state, notices, platform);
        // The default fonts already match list entries, so showing every slot changes nothing, and
        // OK leaves a true mark true.
        for (QRadioButton* text : dialog.optWhat) text->click();  // looking changes nothing
        dialog.cmdSave->click();
        QVERIFY(state.Document.Fonts == fonts);
        QCOMPARE(state.Document.PortalChanged, changed);
    }

    void theBiggestLinkStores48AndTheSampleKeepsItsSize() {
        QuickFonts dialog(state, notices, platform);
        dialog.optWhat[LinkFont]->click();
        QCOMPARE(dialog.Frame1->title(), QString("Step 2.  Change font of Link Text"));
        QCOMPARE(CurrentText(dialog.lstFace), QString("Times New Roman"));
        const qreal sampleSize = dialog.lblSample->font().pointSizeF();
        // Row 7 is "8 - Biggest", which is stored as 48. The sample's point size stays the same.
        dialog.lstSize->setCurrentRow(7);
        QCOMPARE(dialog.lblSample->font().pointSizeF(), sampleSize);
        dialog.cmdSave->click();
        QCOMPARE(int(state.Document.Fonts[LinkFont].Size), 48);
        // The label slot keeps its 12, so the change touched only the link slot.
        QCOMPARE(int(state.Document.Fonts[LabelFont].Size), 12);
        QVERIFY(state.Document.PortalChanged);
    }

    void boldAndItalicShowInTheSampleAtOnce() {
        QuickFonts dialog(state, notices, platform);
        // The label slot starts out not bold.
        dialog.optWhat[LabelFont]->click();
        QVERIFY(!dialog.lblSample->font().bold());
        dialog.chkBold->click();
        QVERIFY(dialog.lblSample->font().bold());
        dialog.chkItalic->click();
        QVERIFY(dialog.lblSample->font().italic());
        // Choosing the title shows its own style again; the label keeps what was ticked.
        dialog.optWhat[TitleFont]->click();
        QVERIFY(dialog.lblSample->font().bold());
        QVERIFY(!dialog.lblSample->font().italic());
        dialog.cmdSave->click();
        // The label is saved with both ticks. The title is saved as it was.
        QCOMPARE(state.Document.Fonts[LabelFont], (Font{"TIMES", 12, true, true}));
        QCOMPARE(state.Document.Fonts[TitleFont], (Font{"ARIAL", 20, true, false}));
    }

    void theCustomEntryNamesTheCustomFont() {
        QuickFonts dialog(state, notices, platform);
        // Row 5 is the custom entry: the custom face's name followed by " (custom)".
        QCOMPARE(dialog.lstFace->item(5)->text(), QString("Arial (custom)"));
        dialog.lstFace->setCurrentRow(5);
        QCOMPARE(dialog.lblSample->text(), QString("Arial"));
        // Choosing the custom entry stores the face as "CUSTOM1", while the sample shows the real
        // face name.
        QCOMPARE(dialog.WorkingFonts[TitleFont].Face, std::string("CUSTOM1"));
        dialog.cmdSave->click();
        QCOMPARE(state.Document.Fonts[TitleFont].Face, std::string("CUSTOM1"));
        QVERIFY(state.Document.PortalChanged);
    }

    void aCustomFaceThatCannotBeSetWarnsAndKeepsTheSampleFace() {
        state.Document.CustomFont = MissingFace;
        state.Document.Fonts[TitleFont].Face = "CUSTOM1";
        QuickFonts dialog(state, notices, platform);
        // A custom face that cannot be set gives exactly one warning, when the dialog opens.
        QCOMPARE(Warnings(), std::vector<std::string>{std::string("Invalid font: ") + MissingFace});
        QCOMPARE(dialog.lblSample->text(), QString(MissingFace));
        QCOMPARE(dialog.lblSample->font().family(), QString("Verdana"));  // as designed
        dialog.lstFace->setCurrentRow(2);
        // Choosing a listed face sets the sample's family without a second warning.
        QCOMPARE(dialog.lblSample->font().family(), QString("Courier New"));
        QCOMPARE(Warnings().size(), size_t(1));
    }

    void theMiniatureChoosesTextsAndShowsTheirFaces() {
        // The miniature takes its colours from the document. Parts left unset, such as the footer
        // text, show black.
        state.Document.Colors[TitleText] = Color{0, 51, 0};
        state.Document.Colors[TableBackground] = Color{255, 255, 204};
        QuickFonts dialog(state, notices, platform);
        dialog.show();
        PageMiniature* mini = dialog.picPage;
        QCOMPARE(mini->TextColor(MiniaturePart::Title), QColor(0, 51, 0));
        QCOMPARE(mini->BackgroundColor(MiniaturePart::Table), QColor(255, 255, 204));
        QCOMPARE(mini->TextColor(MiniaturePart::Footer), QColor(Qt::black));
        QCOMPARE(mini->TextFont(MiniaturePart::Title).family(), QString("Arial"));

        // Between the texts of the table: only a beep.
        const QRect label = mini->PartRect(MiniaturePart::Label);
        QTest::mouseClick(mini, Qt::LeftButton, {},
                          {mini->PartRect(MiniaturePart::Table).right() - 4, label.center().y()});
        // The click at label height near the table's right edge hits no text, so neither the
        // checked slot nor SelectedSlot changes.
        QVERIFY(dialog.optWhat[TitleFont]->isChecked());
        QCOMPARE(state.SelectedSlot, int16_t(0));

        QTest::mouseClick(mini, Qt::LeftButton, {}, mini->PartRect(MiniaturePart::Footer).center());
        QVERIFY(dialog.optWhat[FooterFont]->isChecked());
        // Choosing a slot after opening records it in SelectedSlot.
        QCOMPARE(state.SelectedSlot, int16_t(FooterFont));
        QCOMPARE(dialog.Frame1->title(), QString("Step 2.  Change font of Footer Text"));

        QTest::mouseClick(mini, Qt::LeftButton, {}, mini->PartRect(MiniaturePart::Link).center());
        dialog.lstFace->setCurrentRow(2);
        QCOMPARE(mini->TextFont(MiniaturePart::Link).family(), QString("Courier New"));
        // Changing the face changes the miniature's family, but its point size stays fixed.
        QCOMPARE(mini->TextFont(MiniaturePart::Link).pointSizeF(), 9.75);  // sizes stay as designed
    }

    void theCustomFontDialogCommitsOnItsOwnOk() {
        // Pressing OK at once in the custom-font dialog takes this first installed face.
        const QString firstFace = InstalledFaces().value(0);
        QVERIFY(!firstFace.isEmpty());
        state.Document.CustomFont = "Arial";
        const auto fonts = state.Document.Fonts;
        QuickFonts dialog(state, notices, platform);
        dialog.show();
        // This size change lives only in the working copy.
        dialog.lstSize->setCurrentRow(0);  // a change that Cancel drops
        bool opened = false;
        kiv::testing::WhenModalOpens([&](QWidget* modal) {
            auto* custom = qobject_cast<OptFonts*>(modal);
            QVERIFY(custom);
            opened = true;
            // OK at once takes the list's first font, although the sample shows the current one.
            QCOMPARE(custom->lblSample->text(), QString("Arial"));
            custom->cmdSave->click();
        });
        dialog.cmdCustom->click();
        QVERIFY(opened);
        // The custom dialog's OK writes CustomFont to the document and marks it changed before
        // QuickFonts itself is saved.
        QCOMPARE(QString::fromStdString(state.Document.CustomFont), firstFace);
        QVERIFY(state.Document.PortalChanged);
        QCOMPARE(dialog.lstFace->item(5)->text(), firstFace + " (custom)");
        // Changing the custom font rebuilds the face entry but keeps the working size choice.
        QCOMPARE(CurrentText(dialog.lstSize), QString("1 - Smallest"));  // the working copy is kept

        dialog.cmdCancel->click();
        QCOMPARE(QString::fromStdString(state.Document.CustomFont), firstFace);
        QVERIFY(state.Document.PortalChanged);
        // Cancel drops the working size change but not the committed custom font.
        QVERIFY(state.Document.Fonts == fonts);
    }

    void helpShowsTheTopic() {
        QuickFonts dialog(state, notices, platform);
        dialog.cmdHelp->click();
        // The fixture's platform records the help topic numbers it was asked to show.
        QCOMPARE(platform.helpShown, std::vector<int>{1055});
    }
};

// QTEST_MAIN runs the slots, with init before each test. The moc include is needed for the
// Q_OBJECT class defined here.
QTEST_MAIN(QuickFontsTest)
#include "QuickFontsTest.moc"
