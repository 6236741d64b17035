/*
 * Tests the colour dialog CustClr on a new portal. Before each test, `init` renews the state,
 * notices and platform that the tests share. Each test then builds a dialog on that state and
 * clicks its buttons directly. The tests trace how More and Less move one channel along a grid of
 * 51 steps, and how the swatches, hex labels and page miniature follow. They also check that
 * choosing an object, by radio button or by a click on the miniature, moves `state.SelectedSlot`
 * at once, while only Save copies the working colours into `state.Document.Colors`.
 */
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "DialogFixture.h"
#include "appearance/CustClr.h"
#include "appearance/QuickFonts.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"

using namespace kiv;
using kiv::testing::RecordingNotices;

namespace {

// The tests expect the dialog to show a colour as the Window role of a frame's palette, so that
// role is read here.
QColor SwatchOf(const QFrame* swatch) { return swatch->palette().color(QPalette::Window); }

// The Page part is hit 4 pixels in from the widget's bottom-left corner. The Table part is hit 4
// pixels in from its area's bottom-right corner, and every text part at the centre of its area.
void ClickPart(PageMiniature* mini, MiniaturePart part) {
    const QRect area = mini->PartRect(part);
    // Areas are clicked at a spot where no text stands.
    const QPoint spot = part == MiniaturePart::Page    ? QPoint(4, mini->height() - 4)
                        : part == MiniaturePart::Table ? area.bottomRight() - QPoint(4, 4)
                                                       : area.center();
    QTest::mouseClick(mini, Qt::LeftButton, {}, spot);
}

}  // namespace

// Inherits `DialogFixture` privately, as a class does by default, so every slot reaches `state`,
// `notices` and `platform` as plain members.
class CustClrTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

private slots:
    // Started once, in `initTestCase`, for all slots, not again before each test.
    void initTestCase() { kiv::testing::StartModalWatchdog(this); }
    // Runs before every slot, so no colour, selection or recorded notice carries over from one
    // test into the next.
    void init() { Renew(); }

    // From 0, each More adds 51: five presses give 51, 102, 153, 204 and 255, shown as 33, 66, 99,
    // CC and FF. Zero is shown as "0", not "00".
    void moreAndLessWalkRedAlongTheGrid() {
        state.SelectedSlot = TitleText;  // 0,0,0 in a new portal
        CustClr dialog(state, notices, platform);
        QVERIFY(dialog.optWhat[TitleText]->isChecked());
        QCOMPARE(dialog.lblHexRed->text(), QString("0"));

        const std::pair<int, const char*> steps[] = {{51, "33"}, {102, "66"}, {153, "99"}, {204, "CC"}, {255, "FF"}};
        for (const auto& [red, hex] : steps) {
            dialog.cmdMoreRed->click();
            QCOMPARE(int(dialog.CurrentColor.Red), red);
            QCOMPARE(dialog.lblHexRed->text(), QString(hex));
            QCOMPARE(SwatchOf(dialog.picRed), QColor(red, 0, 0));
            QCOMPARE(SwatchOf(dialog.picRGB), QColor(red, 0, 0));
            QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Title), QColor(red, 0, 0));
            QVERIFY(dialog.cmdMoreRed->isEnabled());  // reaching the bound leaves the button enabled
        }
        // A press at 255 keeps the value and only then disables More, so the bound itself is
        // reached with More still enabled.
        dialog.cmdMoreRed->click();
        QVERIFY(!dialog.cmdMoreRed->isEnabled());
        QCOMPARE(int(dialog.CurrentColor.Red), 255);

        // Less steps back by 51 from 255 to 204, and the change of value enables More again.
        dialog.cmdLessRed->click();
        QCOMPARE(int(dialog.CurrentColor.Red), 204);
        QVERIFY(dialog.cmdMoreRed->isEnabled());
        // The edit sits in `WorkingColors` for the chosen slot; the document is untouched until
        // Save.
        QCOMPARE(dialog.WorkingColors[TitleText], (Color{204, 0, 0}));
        QCOMPARE(dialog.lblHexGreen->text(), QString("0"));
        QVERIFY(notices.messages.empty());
    }

    // Less at 0 disables itself. Choosing `LinkText` enables it again, moves `SelectedSlot` and
    // loads that slot's colour, which is 204,0,0 in a new portal.
    void lessAtZeroDisablesItUntilAnotherObjectIsChosen() {
        state.SelectedSlot = TitleText;
        CustClr dialog(state, notices, platform);
        dialog.cmdLessBlue->click();
        QVERIFY(!dialog.cmdLessBlue->isEnabled());
        QCOMPARE(int(dialog.CurrentColor.Blue), 0);
        dialog.optWhat[LinkText]->click();
        QVERIFY(dialog.cmdLessBlue->isEnabled());
        QCOMPARE(state.SelectedSlot, int16_t(LinkText));
        QCOMPARE(dialog.CurrentColor, (Color{204, 0, 0}));
    }

    void aChannelOffTheGridWarnsAndJumpsToItsEnd_data() {
        QTest::addColumn<bool>("more");
        QTest::addColumn<int>("green");
        QTest::newRow("More Green") << true << 255;
        QTest::newRow("Less Green") << false << 0;
    }
    // Green 37 lies between grid points 0 and 51 and is shown as hex 25 until a press. Either
    // button then warns "Green=37" once and jumps to the end of the range, not to the next step:
    // More goes to 255 and Less to 0. Both buttons stay enabled.
    void aChannelOffTheGridWarnsAndJumpsToItsEnd() {
        QFETCH(bool, more);
        QFETCH(int, green);
        state.Document.Colors[LabelText] = Color{51, 37, 102};
        state.SelectedSlot = LabelText;
        CustClr dialog(state, notices, platform);
        QCOMPARE(dialog.lblHexGreen->text(), QString("25"));  // shown as it stands until pressed
        (more ? dialog.cmdMoreGreen : dialog.cmdLessGreen)->click();
        QCOMPARE(notices.Texts(RecordingNotices::Kind::Warning), std::vector<std::string>{"Green=37"});
        QCOMPARE(dialog.CurrentColor, (Color{51, int16_t(green), 102}));
        QVERIFY(dialog.cmdMoreGreen->isEnabled() && dialog.cmdLessGreen->isEnabled());
    }

    // Each miniature part maps to a slot index from 0 to 7 and to the word the Frame1 title names.
    void clickingTheMiniatureChoosesItsObject_data() {
        QTest::addColumn<MiniaturePart>("part");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("word");
        QTest::newRow("page") << MiniaturePart::Page << 0 << "Page Background";
        QTest::newRow("title") << MiniaturePart::Title << 1 << "Title";
        QTest::newRow("table") << MiniaturePart::Table << 2 << "Table Background";
        QTest::newRow("label") << MiniaturePart::Label << 3 << "Labels";
        QTest::newRow("link") << MiniaturePart::Link << 4 << "Links";
        QTest::newRow("visited") << MiniaturePart::Visited << 5 << "Visited Links";
        QTest::newRow("active") << MiniaturePart::Active << 6 << "Active Links";
        QTest::newRow("hover") << MiniaturePart::Hover << 7 << "Hover Over Links";
    }
    void clickingTheMiniatureChoosesItsObject() {
        QFETCH(MiniaturePart, part);
        QFETCH(int, slot);
        QFETCH(QString, word);
        // The dialog opens on a different slot, 1 for the page and 0 for the rest, so the click
        // has to change the choice.
        state.SelectedSlot = slot == 0 ? 1 : 0;
        CustClr dialog(state, notices, platform);
        // Shown so the miniature is laid out; `ClickPart` relies on its height and its part
        // rectangles.
        dialog.show();
        ClickPart(dialog.picPage, part);
        QVERIFY(dialog.optWhat[slot]->isChecked());
        QCOMPARE(int(state.SelectedSlot), slot);
        QCOMPARE(dialog.Frame1->title(), "Step 2.  Change color of " + word);
        QCOMPARE(dialog.CurrentColor, state.Document.Colors[slot]);
    }

    // The link colour 204,0,0 becomes 204,51,0 after More Green. The miniature's hover text keeps
    // 204,0,0 while the Link slot is chosen, and takes the working link colour once
    // `HoverBackground` is chosen.
    void theHoverTextTakesTheLinkColourWhenHoverIsPainted() {
        state.SelectedSlot = LinkText;
        CustClr dialog(state, notices, platform);
        dialog.cmdMoreGreen->click();
        QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Link), QColor(204, 51, 0));
        QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Hover), QColor(204, 0, 0));
        dialog.optWhat[HoverBackground]->click();
        QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Hover), QColor(204, 51, 0));
    }

    // The choice of `FooterFont` in QuickFonts survives its Cancel, and the colour dialog then
    // opens on `LabelText`.
    void opensOnTheSlotTheFontsDialogChoseLast() {
        QuickFonts fonts(state, notices, platform);
        fonts.optWhat[FooterFont]->click();
        fonts.cmdCancel->click();
        CustClr dialog(state, notices, platform);
        QVERIFY(dialog.optWhat[LabelText]->isChecked());
        QCOMPARE(dialog.Frame1->title(), QString("Step 2.  Change color of Labels"));
    }

    // Cancel drops the red change to `VisitedLink` and leaves `PortalChanged` false, yet the
    // selection stays. A later Save with no edits keeps the colours but still sets
    // `PortalChanged`.
    void okAlwaysMarksChangedAndCancelKeepsTheColours() {
        const auto before = state.Document.Colors;
        {
            CustClr dialog(state, notices, platform);
            dialog.optWhat[VisitedLink]->click();
            dialog.cmdMoreRed->click();
            dialog.cmdCancel->click();
        }
        QVERIFY(state.Document.Colors == before);
        QVERIFY(!state.Document.PortalChanged);
        QCOMPARE(state.SelectedSlot, int16_t(VisitedLink));  // the object chosen last stays chosen

        CustClr dialog(state, notices, platform);
        dialog.cmdSave->click();
        QVERIFY(state.Document.Colors == before);
        QVERIFY(state.Document.PortalChanged);
    }

    // Less Blue takes 153 to 102 and More Red takes 204 to 255, so Save writes 255,204,102, while
    // `LinkText` keeps 204,0,0.
    void okWritesTheAdjustedColour() {
        state.SelectedSlot = HoverBackground;  // 204,204,153
        CustClr dialog(state, notices, platform);
        dialog.cmdLessBlue->click();
        dialog.cmdMoreRed->click();
        dialog.cmdSave->click();
        QCOMPARE(state.Document.Colors[HoverBackground], (Color{255, 204, 102}));
        QCOMPARE(state.Document.Colors[LinkText], (Color{204, 0, 0}));
    }

    void helpShowsTheTopic() {
        CustClr dialog(state, notices, platform);
        dialog.cmdHelp->click();
        // `FakePlatform` records each help topic asked for in `helpShown`, so a single 1050 means
        // one request for that topic.
        QCOMPARE(platform.helpShown, std::vector<int>{1050});
    }
};

// `QTEST_MAIN` supplies `main` and runs every private slot. The moc include is needed because the
// `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(CustClrTest)
#include "CustClrTest.moc"
