/*
 * Tests the colour scheme dialog SetColor over a fixture that supplies state, notices and
 * platform. Each test builds a SetColor over that state and clicks its scheme buttons (Command).
 * It then checks the dialog's WorkingColors and the PageMiniature preview, both the colours it
 * reports and the pixels it grabs. It also checks the document's Colors and PortalChanged after
 * Save, Cancel, Customize or Help. Colours are compared slot by slot as Color arrays built by
 * ColorsOf.
 */
#include <QPushButton>
#include <QtTest>

#include "DialogFixture.h"
#include "appearance/CustClr.h"
#include "appearance/PageMiniature.h"
#include "appearance/SetColor.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"

using namespace kiv;
using kiv::testing::RecordingNotices;

namespace {

using Colors = std::array<Color, ColorSlotCount>;

// Converts the first ColorSlotCount entries of the list into Color values, slot for slot, so the
// list must hold at least that many. Each channel is narrowed to int16_t, which holds QColor's
// 0..255 without loss.
Colors ColorsOf(const QList<QColor>& list) {
    Colors colors{};
    for (int slot = 0; slot < ColorSlotCount; ++slot)
        colors[slot] = Color{int16_t(list[slot].red()), int16_t(list[slot].green()), int16_t(list[slot].blue())};
    return colors;
}

// Renders the widget with grab and reads one pixel in widget coordinates, so a test sees what was
// actually painted, not just what the widget reports.
QColor PixelOf(QWidget* widget, QPoint point) { return widget->grab().toImage().pixelColor(point); }

}  // namespace

class SetColorTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

    // The colours the miniature shows, slot by slot, read back from the widget itself.
    static Colors Shown(const PageMiniature& mini) {
        // The order must follow the slots as the data column lists them: page, title, table,
        // label, link, visited, active, hover. Page, table and hover are read as backgrounds and
        // the other five as text colours.
        const QColor shown[] = {mini.BackgroundColor(MiniaturePart::Page),  mini.TextColor(MiniaturePart::Title),
                                mini.BackgroundColor(MiniaturePart::Table), mini.TextColor(MiniaturePart::Label),
                                mini.TextColor(MiniaturePart::Link),        mini.TextColor(MiniaturePart::Visited),
                                mini.TextColor(MiniaturePart::Active),      mini.BackgroundColor(MiniaturePart::Hover)};
        // Goes through a QList so the read-back colours pass through the same ColorsOf as the data
        // rows.
        return ColorsOf(QList<QColor>(std::begin(shown), std::end(shown)));
    }

private slots:
    // Runs once for the whole test run, not once per test.
    void initTestCase() { kiv::testing::StartModalWatchdog(this); }
    // Qt calls init before every test function and before each data row, so each row starts from a
    // renewed fixture.
    void init() { Renew(); }

    // Nine rows, one per scheme button. number is the button's 1-based position and caption is its
    // expected text.
    void eachSchemeGivesItsEightColours_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<QColor>>("colors");  // page, title, table, label, link, visited, active, hover
        // The caption is also the row name, so a failing row names its scheme.
        const auto row = [](int number, const char* caption, QList<QColor> colors) {
            QTest::newRow(caption) << number << QString(caption) << colors;
        };
        row(1, "Yellow2",
            {{204, 204, 0},
             {51, 51, 0},
             {255, 255, 0},
             {102, 102, 51},
             {0, 0, 0},
             {204, 0, 0},
             {204, 102, 0},
             {204, 204, 102}});
        row(2, "Green",
            {{153, 153, 51},
             {51, 51, 0},
             {204, 255, 51},
             {51, 51, 0},
             {51, 0, 102},
             {102, 51, 153},
             {204, 51, 102},
             {255, 255, 0}});
        row(3, "Violet",
            {{204, 204, 204},
             {51, 51, 102},
             {204, 204, 255},
             {102, 102, 153},
             {102, 102, 0},
             {51, 102, 102},
             {255, 255, 0},
             {255, 255, 0}});
        row(4, "White1",
            {{255, 255, 255},
             {0, 0, 0},
             {255, 255, 255},
             {0, 0, 0},
             {204, 0, 0},
             {51, 0, 153},
             {255, 51, 0},
             {255, 255, 0}});
        row(5, "White2",
            {{204, 204, 204},
             {102, 0, 0},
             {255, 255, 255},
             {102, 0, 0},
             {204, 102, 102},
             {153, 153, 153},
             {255, 51, 0},
             {102, 255, 255}});
        row(6, "Blue",
            {{0, 0, 153},
             {255, 255, 255},
             {0, 0, 102},
             {255, 255, 255},
             {255, 255, 102},
             {102, 255, 255},
             {0, 0, 255},
             {153, 153, 153}});
        row(7, "Yellow1",
            {{204, 204, 153},
             {0, 51, 0},
             {255, 255, 204},
             {0, 51, 0},
             {153, 0, 0},
             {0, 0, 51},
             {255, 153, 0},
             {255, 255, 0}});
        row(8, "Red",
            {{0, 0, 0},
             {255, 255, 255},
             {255, 0, 51},
             {0, 0, 0},
             {255, 255, 0},
             {255, 255, 255},
             {0, 0, 255},
             {153, 153, 153}});
        row(9, "Black",
            {{102, 102, 102},
             {255, 255, 255},
             {0, 0, 0},
             {255, 255, 255},
             {255, 255, 0},
             {255, 204, 0},
             {255, 51, 0},
             {102, 102, 102}});
    }
    void eachSchemeGivesItsEightColours() {
        QFETCH(int, number);
        QFETCH(QString, caption);
        QFETCH(QList<QColor>, colors);
        const Colors expected = ColorsOf(colors);
        SetColor dialog(state, notices, platform);
        dialog.show();
        // Command is zero-based: scheme 1 is Command[0] and scheme 9 is Command[8].
        QPushButton* button = dialog.Command[number - 1];
        QCOMPARE(button->text(), caption);

        button->click();
        // A click changes only the dialog's working copy; the document is untouched until Save.
        QVERIFY(dialog.WorkingColors == expected);
        QVERIFY(Shown(*dialog.picPage) == expected);
        // The link colour is painted before the hover colour, so the hover text takes it.
        QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Hover), colors[LinkText]);
        // Samples one pixel in from the hover part's top-left corner, so the point lies inside the
        // part.
        QCOMPARE(PixelOf(dialog.picPage, dialog.picPage->PartRect(MiniaturePart::Hover).topLeft() + QPoint(1, 1)),
                 colors[HoverBackground]);
        // (3, 3) sits near the miniature's top-left corner, where the page background shows.
        QCOMPARE(PixelOf(dialog.picPage, {3, 3}), colors[PageBackground]);
        // Two pixels in from the table's bottom-right corner, inside the table area.
        QCOMPARE(PixelOf(dialog.picPage, dialog.picPage->PartRect(MiniaturePart::Table).bottomRight() - QPoint(2, 2)),
                 colors[TableBackground]);
        // Before Save the document must still differ from the chosen scheme. Row 4 is exempt
        // because its colours are already the document's.
        QVERIFY(state.Document.Colors != expected || number == 4);  // White1 is the new portal's scheme

        // Save accepts the dialog, copies the working colours into the document and raises
        // PortalChanged.
        dialog.cmdSave->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(state.Document.Colors == expected);
        QVERIFY(state.Document.PortalChanged);
    }

    void okWithoutSchemeWritesTheSameColoursAndMarksChanged() {
        // A green of 300 lies outside 0..255.
        state.Document.Colors[LabelText] = Color{37, 300, 0};  // off the grid, as a file may hold
        const Colors before = state.Document.Colors;
        SetColor dialog(state, notices, platform);
        // The miniature shows the channel clamped to 255, while the check after Save shows that
        // the stored 300 is kept.
        QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Label), QColor(37, 255, 0));
        // With the default White1 colours, the hover text shows White1's link colour (204, 0, 0).
        QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Hover), QColor(204, 0, 0));
        dialog.cmdSave->click();
        // Save with no scheme clicked writes the colours back unchanged, yet still marks the
        // portal changed.
        QVERIFY(state.Document.Colors == before);
        QVERIFY(state.Document.PortalChanged);
    }

    void onlyTheLastSchemeCountsAndCancelKeepsTheDocument() {
        const Colors before = state.Document.Colors;
        SetColor dialog(state, notices, platform);
        dialog.Command[8]->click();  // Black
        // The second click replaces the first: every value checked below is White2's, e.g. hover
        // text (204, 102, 102) from its link slot.
        dialog.Command[4]->click();  // White2
        QCOMPARE(dialog.WorkingColors[PageBackground], (Color{204, 204, 204}));
        QCOMPARE(dialog.WorkingColors[HoverBackground], (Color{102, 255, 255}));
        QCOMPARE(dialog.picPage->TextColor(MiniaturePart::Hover), QColor(204, 102, 102));
        dialog.cmdCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(state.Document.Colors == before);
        // Cancel leaves both the colours and PortalChanged as they were.
        QVERIFY(!state.Document.PortalChanged);
    }

    void customizeWritesTheColoursBeforeCustomColorsOpens() {
        SetColor dialog(state, notices, platform);
        dialog.show();
        dialog.Command[8]->click();  // Black
        const Colors black = dialog.WorkingColors;
        bool opened = false;
        // The callback is registered before the click because Customize opens Custom Colors
        // modally, and these checks must run while it is open. By then SetColor is hidden and has
        // already written Black to the document.
        kiv::testing::WhenModalOpens([&](QWidget* modal) {
            auto* custom = qobject_cast<CustClr*>(modal);
            QVERIFY(custom);
            opened = true;
            QVERIFY(!dialog.isVisible());
            QVERIFY(state.Document.Colors == black);
            QVERIFY(state.Document.PortalChanged);
            QVERIFY(custom->WorkingColors == black);
            // Closing the modal lets the click on cmdCustom return.
            custom->cmdCancel->click();
        });
        dialog.cmdCustom->click();
        QVERIFY(opened);
        // SetColor ends Accepted even though Custom Colors was cancelled.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Cancel in Custom Colors keeps what Customize wrote.
        QVERIFY(state.Document.Colors == black);
        QVERIFY(state.Document.PortalChanged);
    }

    // For dark mode only Blue and Black can be clicked (Red's bright tables carry black
    // labels), the first of them takes the focus, and what is chosen goes to the dark colours only.
    void theDarkModeDialogOffersOnlyDarkSchemes() {
        SetColor light(state, notices, platform);
        // Without EditedColors, every one of the nine scheme buttons is enabled.
        for (QPushButton* button : light.Command) QVERIFY(button->isEnabled());

        // FirstDarkScheme is 1-based, hence the minus one.
        Colors dark = SchemeColors(ColorSchemes()[FirstDarkScheme - 1]);
        // Given EditedColors, the dialog saves into dark rather than into the document, as the
        // checks after Save show.
        SetColor dialog(state, notices, platform, EditedColors{dark, true});
        dialog.show();
        QStringList offered;
        for (QPushButton* button : dialog.Command) {
            if (button->isEnabled()) offered << button->text();
        }
        QCOMPARE(offered, (QStringList{"Blue", "Black"}));
        QCOMPARE(dialog.focusWidget(), dialog.Command[8]);
        const Colors lightColors = state.Document.Colors;
        dialog.Command[5]->click();  // Blue
        dialog.cmdSave->click();
        // Blue is Command[5], so dark must now equal ColorSchemes()[5], the sixth scheme.
        QVERIFY(dark == SchemeColors(ColorSchemes()[5]));
        QVERIFY(state.Document.Colors == lightColors);
    }

    void helpShowsTheTopicAndStaysOpen() {
        SetColor dialog(state, notices, platform);
        dialog.show();
        dialog.cmdHelp->click();
        // Exactly one help request, with this dialog's topic id.
        QCOMPARE(platform.helpShown, std::vector<int>{1049});
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(SetColorTest)
#include "SetColorTest.moc"
