/*
 * Checks the options dialog against the fixture's document. The dialog opens on the document's
 * link style and equal-widths setting and keeps its choices in working copies. It writes them back
 * only on OK, and sets the changed mark only when a value really differs. The modern page box
 * gates the language field and the dark-mode tick, which in turn gates the button that opens the
 * colour scheme dialog. That nested modal is answered through WhenModalOpens before its button is
 * clicked.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "DialogFixture.h"
#include "appearance/Options.h"
#include "appearance/SetColor.h"
#include "gui/CheckValue.h"
#include "portal/ColorSchemes.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"

using namespace kiv;
using kiv::testing::RecordingNotices;

class OptionsTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

private slots:
    void initTestCase() { kiv::testing::StartModalWatchdog(this); }
    void init() { Renew(); }

    void checkValueAndIsCheckedMoveFlagsInAndOut() {
        QCheckBox box;
        // Any nonzero flag, negative ones included, ticks the box; only 0 leaves it clear.
        const std::pair<int16_t, bool> flags[] = {{1, true}, {-1, true}, {0, false}, {2, true}};
        for (const auto& [flag, checked] : flags) {
            SetCheckValue(box, flag);
            QCOMPARE(IsChecked(box), checked);
        }
        box.setTristate(true);
        // A partial tick on a tristate box counts as not checked.
        box.setCheckState(Qt::PartiallyChecked);
        QVERIFY(!IsChecked(box));
    }

    void opensOnTheDocumentsSettings() {
        // Styles index the optStyle buttons from 0, so style 2 checks the third button.
        state.Document.LinkStyle = 2;
        state.Document.EqualColumns = true;
        Options dialog(state, notices, platform);
        QVERIFY(dialog.optStyle[2]->isChecked());
        QCOMPARE(dialog.optStyle[2]->text(), QString("&No underline, cursor changes background"));
        QVERIFY(dialog.chkWidths->isChecked());
        QCOMPARE(dialog.WorkingLinkStyle, int16_t(2));
    }

    void okWithoutAChangeKeepsTheChangedMark() {
        Options dialog(state, notices, platform);
        // Going to style 3 and back to 0, the style already stored, ends with no change, so OK
        // keeps the mark clear: the final choice is compared, not the clicks.
        dialog.optStyle[3]->click();
        dialog.optStyle[0]->click();
        dialog.cmdSave->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(state.Document.LinkStyle, int16_t(0));
        QVERIFY(!state.Document.PortalChanged);
    }

    void okStoresTheChosenStyleAndWidths() {
        Options dialog(state, notices, platform);
        dialog.optStyle[1]->click();
        dialog.chkWidths->click();
        dialog.cmdSave->click();
        QCOMPARE(state.Document.LinkStyle, int16_t(1));
        QVERIFY(state.Document.EqualColumns);
        QVERIFY(state.Document.PortalChanged);
    }

    void tickingEqualWidthsAloneMarksChanged() {
        Options dialog(state, notices, platform);
        // Equal widths is compared apart from the style, so this tick alone sets the mark.
        dialog.chkWidths->click();
        dialog.cmdSave->click();
        QVERIFY(state.Document.EqualColumns);
        QCOMPARE(state.Document.LinkStyle, int16_t(0));
        QVERIFY(state.Document.PortalChanged);
    }

    void aStyleOutsideTheButtonsIsShownAsNoneAndKept() {
        // Style 7 has no button, so none is checked, and OK without a click keeps 7 and the clear
        // mark.
        state.Document.LinkStyle = 7;
        {
            Options dialog(state, notices, platform);
            for (QRadioButton* style : dialog.optStyle) QVERIFY(!style->isChecked());
            dialog.cmdSave->click();
            QCOMPARE(state.Document.LinkStyle, int16_t(7));
            QVERIFY(!state.Document.PortalChanged);
        }
        Options dialog(state, notices, platform);
        // Clicking a button replaces the outside value and counts as a change.
        dialog.optStyle[0]->click();
        dialog.cmdSave->click();
        QCOMPARE(state.Document.LinkStyle, int16_t(0));
        QVERIFY(state.Document.PortalChanged);
    }

    void cancelChangesNothing() {
        Options dialog(state, notices, platform);
        dialog.optStyle[3]->click();
        // Both settings change before Cancel, so the checks below cover dropping each of them.
        dialog.chkWidths->click();
        dialog.cmdCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(state.Document.LinkStyle, int16_t(0));
        QVERIFY(!state.Document.EqualColumns);
        QVERIFY(!state.Document.PortalChanged);
    }

    void enterOnAnOptionConfirmsIt() {
        Options dialog(state, notices, platform);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(dialog.optStyle[0]->hasFocus());  // the style in use
        // The Down arrow moves the radio choice and focus to the next style, so style 1 is chosen
        // when Return comes.
        QTest::keyClick(dialog.optStyle[0], Qt::Key_Down);
        // Return goes to whichever widget holds the focus after the arrow, not to the button it
        // left.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(state.Document.LinkStyle, int16_t(1));
    }

    void helpShowsTheTopic() {
        Options dialog(state, notices, platform);
        dialog.cmdHelp->click();
        QCOMPARE(platform.helpShown, std::vector<int>{1069});
    }
    // Each click below enables one more level: modern page enables the language field and dark
    // tick, and the dark tick enables the scheme button.
    void modernPageSettingsNeedTheModernPage() {
        Options dialog(state, notices, platform);
        QCOMPARE(dialog.chkModern->text(), QString("&Modern page (phones, dark mode, screen readers)"));
        QVERIFY(!dialog.chkModern->isChecked());
        QCOMPARE(dialog.txtLanguage->text(), QString("en"));
        QVERIFY(!dialog.txtLanguage->isEnabled());
        QVERIFY(!dialog.chkDark->isEnabled());
        dialog.chkModern->click();
        QVERIFY(dialog.txtLanguage->isEnabled());
        QVERIFY(!dialog.cmdDark->isEnabled());
        dialog.chkDark->click();
        QVERIFY(dialog.cmdDark->isEnabled());
    }

    void okStoresTheModernPageItsLanguageAndDarkScheme() {
        // A copy of the light colours, to show that choosing a dark scheme leaves them alone.
        const auto colors = state.Document.Colors;
        Options dialog(state, notices, platform);
        dialog.chkModern->click();
        // Surrounding spaces are trimmed on OK, as the stored pt-BR shows.
        dialog.txtLanguage->setText(" pt-BR ");
        dialog.chkDark->click();
        // The handler is set before cmdDark is clicked, since that click opens the scheme dialog
        // modally and returns only once it closes.
        kiv::testing::WhenModalOpens([](QWidget* modal) {
            auto* schemes = qobject_cast<SetColor*>(modal);
            QVERIFY2(schemes, "the colour schemes did not open");
            QCOMPARE(schemes->windowTitle(), QString("Color Schemes for Dark Mode"));
            // Command is indexed from 0, so 6 - 1 is the sixth scheme, the same entry ColorSchemes
            // is read at below.
            schemes->Command[6 - 1]->click();  // Blue
            schemes->cmdSave->click();
        });
        dialog.cmdDark->click();
        QVERIFY(!state.Document.PortalChanged);  // not before this dialog's OK
        dialog.cmdSave->click();
        QVERIFY(state.Document.ModernPage);
        QCOMPARE(state.Document.Language, std::string("pt-BR"));
        QVERIFY(state.Document.DarkColors == SchemeColors(ColorSchemes()[6 - 1]));
        QVERIFY(state.Document.Colors == colors);
        QVERIFY(state.Document.PortalChanged);
    }

    void aDarkSchemeStartsAsBlackAndGoesWhenUnticked() {
        Options dialog(state, notices, platform);
        // With no dark colours stored, the working dark colours start at the scheme
        // FirstDarkScheme names, counted from 1.
        QVERIFY(dialog.WorkingDarkColors == SchemeColors(ColorSchemes()[FirstDarkScheme - 1]));
        state.Document.ModernPage = true;
        // Stored dark colours tick the dark box on opening; the light colours are used as them
        // here.
        state.Document.DarkColors = state.Document.Colors;
        Options again(state, notices, platform);
        QVERIFY(again.chkDark->isChecked());
        again.chkDark->click();
        again.cmdSave->click();
        // Unticking and OK empties DarkColors and marks the portal changed.
        QVERIFY(!state.Document.DarkColors);
        QVERIFY(state.Document.PortalChanged);
    }

    void aLanguageThatIsNoTagIsRefused() {
        Options dialog(state, notices, platform);
        dialog.show();
        dialog.chkModern->click();
        // English is a word, not a code such as en or pt-BR, so OK refuses it.
        dialog.txtLanguage->setText("English");
        dialog.cmdSave->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(Warnings(), std::vector<std::string>{
                                 "Please type the language of the page as a language code, such as en, de or pt-BR."});
        QVERIFY(!state.Document.ModernPage);
        // The refused OK writes none of the choices, the modern page included.
        QVERIFY(!state.Document.PortalChanged);
    }
};

QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
