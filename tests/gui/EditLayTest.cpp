/*
 * Drives the layout editor dialog EditLay through its buttons, lists and radio options against a
 * freshly built portal and library. It checks the rows it shows, the codes stored behind each row,
 * the notices it raises and the tables it writes back. Each test gets a new Portal and an open
 * dialog from init, and Open can be called again mid-test to see what a fresh opening reads from
 * the same state. Item dialogs are answered by callbacks registered with AnswerItem before the
 * click that opens them. Yes/no questions are answered by values queued on RecordingNotices before
 * the click, and the helpers read rows back as texts, Qt::UserRole codes, selection or painted
 * pixels.
 */
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "html/LinkIcon.h"
#include "html/Palette.h"
#include "layout_editor/EditItem.h"
#include "layout_editor/EditLay.h"
#include "layout_editor/ListIcons.h"
#include "layout_editor/WholeTextTips.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/FilledIcon.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"

using namespace kiv;
using kiv::testing::FakePlatform;
using kiv::testing::RecordingNotices;
using Kind = RecordingNotices::Kind;

namespace {

// Display text of a column-break entry, used by several expectations below; the expected codes
// pair it with 901.
const QString NewColumn = "[---------- new column ----------]";

// Collects every row's text in order, so a whole list can be compared in one QCOMPARE.
QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// Reads the integer each row keeps under Qt::UserRole; these codes are what the dialog writes to
// the layout, so they are checked alongside the texts.
QList<int> Codes(const QListWidget* list) {
    QList<int> codes;
    for (int i = 0; i < list->count(); ++i) codes << list->item(i)->data(Qt::UserRole).toInt();
    return codes;
}

// Returns the row of the first selected index, or -1 when the selection is empty, which several
// tests expect after deletes and clears.
int Selected(const QListWidget* list) {
    const auto rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Returns the first row whose text matches exactly, or -1; when a name repeats, such as two Daily
// entries, the earliest row wins.
int RowOf(const QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) return i;
    return -1;
}

// Answers the item dialog that the next click opens.
void AnswerItem(std::function<void(EditItem&)> action) {
    // The callback is registered before the click that opens the dialog; the tests read its
    // effects as soon as that click returns.
    kiv::testing::WhenModalOpens([action = std::move(action)](QWidget* modal) {
        auto* item = qobject_cast<EditItem*>(modal);
        // QVERIFY2 returns only from this lambda, so when no item dialog opened the test fails and
        // the action does not run.
        QVERIFY2(item, "the item dialog did not open");
        action(*item);
    });
}

// Whether the entry's row, as painted, shows that colour where its icon stands, before the text.
bool IconShows(QListWidget* list, int row, const QColor& color) {
    // Forces a pending layout pass so visualItemRect matches the rows the grab paints.
    list->doItemsLayout();
    const QImage shot = list->viewport()->grab().toImage();
    const QRect rect = list->visualItemRect(list->item(row));
    // Scans every pixel row of the entry across twice the icon side from its left edge, and any
    // exact pixel match counts; if Side were 16, the first 32 columns would be checked.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x < rect.left() + 2 * ListIcons::Side; ++x)
            if (shot.pixelColor(x, y) == color) return true;
    return false;
}

QColor ChipOf(const Link& link) {
    // Gives the colour that a link with no site icon is expected to paint: the background of its
    // monogram, taken from the monogram's hue, keeping only the RGB channels.
    const Color background = MonogramColors(MonogramOf(link).Hue, false).Background;
    return {background.Red, background.Green, background.Blue};
}

void TypeAndConfirm(EditItem& item, const QString& text) {
    // Replaces the whole description, line breaks included, then confirms with the save button.
    item.Text1->setPlainText(text);
    item.cmdSave->click();
}

// A portal with every kind of layout entry, a deleted link, and a library with categories.
struct Portal {
    // Rebuilt for each test: the document and library tables the dialog edits, notices that record
    // messages and hand out queued answers, and a platform fake that records help requests.
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;

    Portal() {
        // Tables are 1-based in these expectations: link 1 is Weather, and link 3 is the deleted
        // one that later adds and new entries reuse.
        PortalDocument& doc = state.Document;
        doc.Links.Append({"Weather", "https://weather.example/"});
        doc.Links.Append({"alpha news", "https://alpha.example/"});
        // A {deleted} entry marks a free slot: it is hidden from the lists, and a copy or a new
        // entry takes it first.
        doc.Links.Append({"{deleted}", "{deleted}"});
        doc.Links.Append({"Zoo", "https://zoo.example/"});
        doc.Links.Append({"Bank", "https://bank.example/"});
        doc.Buttons.Append({"Web search", "", "<form>%%</form>"});
        doc.Buttons.Append({"Maps", "", "<form>maps</form>"});
        doc.AddTextLine("Hello");
        doc.AddTextLine("");
        for (int32_t code : {501, 301, 901, 101, 502, 910, 300, 500, 700}) doc.Layout.Append(code);

        LibraryTables& library = state.Library;
        // The category box built from these holds three items with All first, and its index 2
        // filters to SPORT, as libraryListsFollowTheCategory expects.
        library.AllCategories = {"", "All"};
        library.Categories.Append({"NEWS", "News"});
        library.Categories.Append({"SPORT", "Sport"});
        library.LibraryLinks.Append({"Daily", "https://daily.example/", "NEWS"});
        library.LibraryLinks.Append({"Scores", "https://scores.example/", "SPORT"});
        // OTHER has no category row, so Misc shows only under All.
        library.LibraryLinks.Append({"Misc", "https://misc.example/", "OTHER"});
        // The deleted library link is hidden, so the link library shows three entries: Daily, Misc
        // and Scores.
        library.LibraryLinks.Append({"{deleted}", "{deleted}", "NEWS"});
        library.LibraryButtons.Append({"Find news", "", "<form>news</form>", "NEWS"});
        library.LibraryButtons.Append({"Find scores", "today", "<form>scores</form>", "SPORT"});
    }
};

}  // namespace

// Qt Test runs each private slot as a test, calling init before it and cleanup after it, so each
// test starts from a new portal and a newly opened dialog.
class EditLayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Portal> p;
    // Replaced by Open; cleanup resets it before the watchdog is deleted.
    std::unique_ptr<EditLay> dialog;
    // Timer returned by StartModalWatchdog in init and deleted in cleanup.
    QTimer* watchdog = nullptr;

    void Open() {
        // make_unique builds the new dialog before the assignment destroys the old one, so a
        // second Open shows what a fresh opening reads from the state as changed so far.
        dialog = std::make_unique<EditLay>(p->state, p->notices, p->platform);
        dialog->show();
    }

private slots:
    void init() {
        p = std::make_unique<Portal>();
        watchdog = kiv::testing::StartModalWatchdog(this);
        Open();
    }
    // The dialog is destroyed first. AllAnswered then checks that the answers queued with
    // QueueAnswer were all used, so a question the dialog skipped fails the test.
    void cleanup() {
        dialog.reset();
        delete watchdog;
        QVERIFY(p->notices.AllAnswered());
    }

    // Checks the opening state. List1 mirrors the layout codes in order, and List2 shows the
    // portal links with code 300 plus the link index; for example, Bank at index 5 is 305. Nothing
    // is selected at first.
    void opensOnTheLayoutAndThePortalsLinks() {
        QCOMPARE(dialog->windowTitle(), QString("Edit The Portal Layout"));
        QCOMPARE(Texts(dialog->List1), (QStringList{"\"Hello\"", "Weather", NewColumn, "Web search", "\"\"", "[space]",
                                                    "[????]", "[????]", "[????]"}));
        QCOMPARE(Codes(dialog->List1), (QList<int>{501, 301, 901, 101, 502, 910, 300, 500, 700}));
        // Sorted as the user reads, letter case aside; the deleted link 3 is hidden.
        QCOMPARE(Texts(dialog->List2), (QStringList{"alpha news", "Bank", "Weather", "Zoo"}));
        QCOMPARE(Codes(dialog->List2), (QList<int>{302, 305, 301, 304}));
        QCOMPARE(Selected(dialog->List1), -1);
        QCOMPARE(Selected(dialog->List2), -1);
        QVERIFY(dialog->optLinks->isChecked());
        QCOMPARE(dialog->lblItem->text(), QString("Links"));
        QVERIFY(dialog->cmdEdit2->isEnabled());
        // The category box serves only the libraries and is hidden while portal links show, but it
        // is already filled.
        QVERIFY(!dialog->cboCategory->isVisible());
        QVERIFY(!dialog->lblCategory->isVisible());
        QCOMPARE(dialog->cboCategory->count(), 3);
        QCOMPARE(dialog->cboCategory->itemText(0), QString("All"));
        QVERIFY(dialog->Label2->text().startsWith("To add a link or button to your Web portal, select"));

        dialog->cmdHelp->click();
        // Help is requested from the platform with a single context number, which the fake
        // records.
        QCOMPARE(p->platform.helpShown, std::vector<int>{1043});
    }

    // Library entries are coded from 3000 for links and 1000 for buttons plus their index; Scores,
    // library link 2, is 3002, and Find scores, library button 2, is 1002.
    void libraryListsFollowTheCategory() {
        dialog->optLinkLib->click();
        QCOMPARE(dialog->lblItem->text(), QString("Link Library"));
        QVERIFY(dialog->cboCategory->isVisible());
        // The library tables cannot be changed here: the right-hand edit, new, delete and clear
        // buttons are all disabled.
        QVERIFY(!dialog->cmdEdit2->isEnabled() && !dialog->cmdNew2->isEnabled() && !dialog->cmdDelete2->isEnabled() &&
                !dialog->cmdClear2->isEnabled());
        QCOMPARE(Texts(dialog->List2), (QStringList{"Daily", "Misc", "Scores"}));
        QCOMPARE(dialog->cboCategory->currentIndex(), 0);

        dialog->cboCategory->setCurrentIndex(2);
        // The list follows the activated signal, so the test emits it after changing the index, as
        // a user's pick would.
        emit dialog->cboCategory->activated(2);
        QCOMPARE(Texts(dialog->List2), QStringList{"Scores"});
        QCOMPARE(Codes(dialog->List2), QList<int>{3002});

        // One category serves both libraries; the portal's own tables ignore it.
        dialog->optButtonLib->click();
        QCOMPARE(Texts(dialog->List2), QStringList{"Find scores"});
        QCOMPARE(Codes(dialog->List2), QList<int>{1002});
        dialog->optLinks->click();
        QVERIFY(!dialog->cboCategory->isVisible());
        QVERIFY(dialog->cmdEdit2->isEnabled());
        // Emitting activated(1) while portal links show changes neither those four links nor the
        // filter kept for the libraries, which still shows Scores at index 2.
        emit dialog->cboCategory->activated(1);
        QCOMPARE(Texts(dialog->List2).size(), 4);
        dialog->optLinkLib->click();
        QCOMPARE(Texts(dialog->List2), QStringList{"Scores"});
        QCOMPARE(dialog->cboCategory->currentIndex(), 2);

        // A double-click on a library entry edits nothing.
        emit dialog->List2->itemDoubleClicked(dialog->List2->item(0));
        // No notice is raised either.
        QVERIFY(p->notices.messages.empty());

        // Each opening starts with "All".
        Open();
        dialog->optLinkLib->click();
        // Three entries again: Daily, Misc and Scores.
        QCOMPARE(Texts(dialog->List2).size(), 3);
    }

    // Each add from the link library copies the entry into the portal's link table and places it
    // after the entry added before it, which is selected in turn.
    void addPlacesEntriesOneAfterAnotherAndCopiesTheLibraryEveryTime() {
        dialog->optLinkLib->click();
        dialog->List1->setCurrentRow(1);  // Weather
        // Daily is added twice to show that a repeat makes a second copy instead of reusing the
        // first one.
        for (const char* name : {"Daily", "Scores", "Daily"}) {
            dialog->List2->setCurrentRow(RowOf(dialog->List2, name));
            dialog->cmdAdd->click();
        }
        QCOMPARE(Texts(dialog->List1).mid(0, 6),
                 (QStringList{"\"Hello\"", "Weather", "Daily", "Scores", "Daily", NewColumn}));
        // The deleted link 3 is reused first, then the table grows.
        QCOMPARE(Codes(dialog->List1).mid(2, 3), (QList<int>{303, 306, 307}));
        // The selection follows the last entry added, at row 4.
        QCOMPARE(Selected(dialog->List1), 4);
        const PortalDocument& doc = p->state.Document;
        // Count 7: the five links plus copies 6 and 7. Links[3] and Links[7] are both copies of
        // Daily, so they compare equal.
        QCOMPARE(doc.Links.Count(), 7);
        QCOMPARE(doc.Links[3], doc.Links[7]);

        // A portal link is placed as it is; the table does not grow.
        dialog->optLinks->click();
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Zoo"));
        dialog->cmdAdd->click();
        QCOMPARE(dialog->List1->item(5)->text(), QString("Zoo"));
        QCOMPARE(doc.Links.Count(), 7);
        QVERIFY(p->notices.messages.empty());

        // Cancel keeps the copies in the portal's links, but not in its layout.
        p->notices.QueueAnswer(true);
        // Answering yes closes the dialog and restores the nine stored codes. The copies stay in
        // the link table, and PortalChanged is left unset.
        dialog->cmdCancel->click();
        QCOMPARE(p->notices.Last(), std::string("Cancel changes?"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(doc.Layout.Count(), 9);
        QCOMPARE(doc.Links.Count(), 7);
        QVERIFY(!doc.PortalChanged);
        Open();
        // Both Daily copies now show among the portal's own links.
        QCOMPARE(Texts(dialog->List2).count("Daily"), 2);
    }

    // Add checks the right-hand choice first and then the left-hand location; neither refusal
    // copies a library button, so the button table keeps its two entries.
    void addAsksForBothChoicesFirst() {
        dialog->cmdAdd->click();
        QCOMPARE(p->notices.Last(), std::string("First choose a link from the list on the left."));
        dialog->optButtonLib->click();
        dialog->List2->setCurrentRow(0);
        dialog->cmdAdd->click();
        QCOMPARE(p->notices.Last(),
                 std::string("Choose an item from the list on the right to indicate the location for the new button."));
        QCOMPARE(p->state.Document.Buttons.Count(), 2);
    }

    // With the button table full, adding from the button library warns and inserts nothing, yet
    // the layout selection still steps on, from row 2 to row 3. On the last row it stays at 8.
    void aFullButtonTableRefusesTheCopyButStillMovesOn() {
        PortalDocument& doc = p->state.Document;
        while (!doc.Buttons.IsFull()) doc.Buttons.Append({"b", "", "f"});
        dialog->optButtonLib->click();
        dialog->List2->setCurrentRow(0);
        dialog->List1->setCurrentRow(2);
        dialog->cmdAdd->click();
        QCOMPARE(p->notices.Texts(Kind::Warning), std::vector<std::string>{"Too many buttons"});
        QCOMPARE(dialog->List1->count(), 9);
        QCOMPARE(Selected(dialog->List1), 3);
        dialog->List1->setCurrentRow(8);  // the last entry: the selection stays
        dialog->cmdAdd->click();
        QCOMPARE(Selected(dialog->List1), 8);
        // Answering no to the cancel question keeps the dialog open.
        p->notices.QueueAnswer(false);
        dialog->cmdCancel->click();
        QCOMPARE(p->notices.Last(), std::string("Cancel changes?"));
        QVERIFY(dialog->isVisible());
    }

    // Filling link 3 leaves no free slot, and the table reaches 199 entries; a library copy and a
    // new link are then both refused with the same warning.
    void linksStopAtIndex199() {
        PortalDocument& doc = p->state.Document;
        doc.Links[3] = {"Three", "u"};
        while (doc.Links.Count() < 199) doc.Links.Append({"more", "u"});
        Open();
        dialog->optLinkLib->click();
        dialog->List2->setCurrentRow(0);
        dialog->List1->setCurrentRow(0);
        dialog->cmdAdd->click();
        QCOMPARE(p->notices.Last(), std::string("Too many links"));
        QCOMPARE(dialog->List1->count(), 9);

        dialog->optLinks->click();
        dialog->cmdNew2->click();  // no item dialog opens
        QCOMPARE(p->notices.Texts(Kind::Warning), (std::vector<std::string>{"Too many links", "Too many links"}));
        QCOMPARE(doc.Links.Count(), 199);

        // A deleted link is the one slot left.
        doc.Links[3] = {"{deleted}", "{deleted}"};
        AnswerItem([](EditItem& item) { TypeAndConfirm(item, "Reused"); });
        // The new link takes slot 3 and keeps the typed description.
        dialog->cmdNew2->click();
        QCOMPARE(doc.Links[3].Description, std::string("Reused"));
    }

    // With 200 links, link 200 gets code 300 + 200 = 500. Add reports that code as an error and
    // Edit refuses it, so the layout keeps nine entries.
    void aLinkBeyond199HasACodeOfNoKnownKind() {
        PortalDocument& doc = p->state.Document;
        while (doc.Links.Count() < 200) doc.Links.Append({"more", "u"});
        doc.Links[200].Description = "Far away";
        Open();
        const int row = RowOf(dialog->List2, "Far away");
        QCOMPARE(dialog->List2->item(row)->data(Qt::UserRole).toInt(), 500);
        dialog->List2->setCurrentRow(row);
        dialog->List1->setCurrentRow(0);
        dialog->cmdAdd->click();
        QCOMPARE(p->notices.messages.back().kind, Kind::Error);
        QCOMPARE(p->notices.Last(), std::string("Add: unexpected code=500"));
        dialog->cmdEdit2->click();
        QCOMPARE(p->notices.Last(), std::string("You cannot edit this item"));
        QCOMPARE(dialog->List1->count(), 9);
    }

    // Higher on the first row and Lower on the last row change nothing and record no notice.
    void higherAndLowerOnlyBeepAtTheEnds() {
        dialog->List1->setCurrentRow(0);
        dialog->cmdHigher->click();
        dialog->List1->setCurrentRow(8);
        dialog->cmdLower->click();
        QCOMPARE(Codes(dialog->List1), (QList<int>{501, 301, 901, 101, 502, 910, 300, 500, 700}));
        QVERIFY(p->notices.messages.empty());
        dialog->cmdCancel->click();  // nothing changed: no question
        QVERIFY(!dialog->isVisible());

        Open();
        // A move swaps the entry with its neighbour, and the selection follows it. Weather goes up
        // to row 0, then two Lowers take it past Hello and the column break to row 2.
        dialog->List1->setCurrentRow(1);
        dialog->cmdHigher->click();
        QCOMPARE(Codes(dialog->List1).mid(0, 3), (QList<int>{301, 501, 901}));
        QCOMPARE(Selected(dialog->List1), 0);
        dialog->cmdLower->click();
        dialog->cmdLower->click();
        QCOMPARE(Texts(dialog->List1).mid(0, 3), (QStringList{"\"Hello\"", NewColumn, "Weather"}));
        QCOMPARE(Selected(dialog->List1), 2);

        dialog->List1->clearSelection();
        // With no selection, Higher asks for one.
        dialog->cmdHigher->click();
        QCOMPARE(p->notices.Last(), std::string("First choose an item from the list."));
    }

    void columnAndSpaceGoAfterTheSelectedEntry() {
        // Each column or space is inserted after the selected entry and becomes the selection, so
        // two column breaks and a space stack up below Hello in click order.
        dialog->List1->setCurrentRow(0);
        dialog->cmdCol->click();
        dialog->cmdCol->click();
        dialog->cmdSpace->click();
        QCOMPARE(Texts(dialog->List1).mid(0, 5),
                 (QStringList{"\"Hello\"", NewColumn, NewColumn, "[space]", "Weather"}));
        QCOMPARE(Codes(dialog->List1).mid(1, 3), (QList<int>{901, 901, 910}));
        QCOMPARE(Selected(dialog->List1), 3);

        dialog->List1->clearSelection();
        // With entries present but none selected, each of the three commands warns with its own
        // text.
        dialog->cmdCol->click();
        dialog->cmdSpace->click();
        dialog->cmdText->click();
        QCOMPARE(
            p->notices.Texts(Kind::Warning),
            (std::vector<std::string>{"First choose an item from the list.  The new column will begin after that item.",
                                      "First choose an item from the list.  The space will go after that item.",
                                      "First choose an item from the list.  The new label will go after that item."}));
    }

    // A new portal's layout is empty: there is nothing to choose, so every command appends.
    void onAnEmptyLayoutEveryCommandAppends() {
        p->state.Document.Layout.Clear();
        Open();
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Zoo"));
        dialog->cmdAdd->click();
        dialog->cmdCol->click();
        // The label dialog is answered before cmdText, and the new label shows in quotes at row 2.
        AnswerItem([](EditItem& item) { TypeAndConfirm(item, "Second"); });
        dialog->cmdText->click();
        dialog->cmdSpace->click();
        QCOMPARE(Texts(dialog->List1), (QStringList{"Zoo", NewColumn, "\"Second\"", "[space]"}));
        QCOMPARE(Selected(dialog->List1), 3);
        QVERIFY(p->notices.messages.empty());
    }

    // A description too long for the list shows whole in a tool tip; one that fits shows none.
    void aCutOffEntryShowsItsWholeTextAsToolTip() {
        const QString longText = "A very long description of a link that the list cannot show in its width at all";
        p->state.Document.Links[1].Description = longText.toStdString();
        Open();
        // Waits until the window is exposed so the lists have their real width before CutOffText
        // measures a row.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const std::pair<QListWidget*, QString> lists[] = {{dialog->List1, "\"Hello\""}, {dialog->List2, "Zoo"}};
        for (const auto& [list, shortText] : lists) {
            const auto tipOf = [list](const QString& text) {
                // CutOffText returns the whole text when the row cannot show all of it, and an
                // empty string otherwise; both lists behave alike.
                return CutOffText(*list, list->model()->index(RowOf(list, text), 0));
            };
            QCOMPARE(tipOf(longText), longText);
            QCOMPARE(tipOf(shortText), QString());
        }
    }

    void deleteSelectsTheEntryThatTakesItsPlace() {
        // Deleting row 7 (code 500) selects the 700 entry that moves up into row 7. Deleting that
        // last row leaves nothing selected, with 300 now last.
        dialog->List1->setCurrentRow(7);
        dialog->cmdDelete->click();
        QCOMPARE(dialog->List1->count(), 8);
        QCOMPARE(Selected(dialog->List1), 7);
        dialog->cmdDelete->click();
        QCOMPARE(Selected(dialog->List1), -1);
        QCOMPARE(Codes(dialog->List1).last(), 300);
        QCOMPARE(p->state.Document.Buttons.Count(), 2);  // entries stay in their tables
    }

    void newLabelReachesTheLayoutOnlyWithOK() {
        PortalDocument& doc = p->state.Document;
        dialog->List1->setCurrentRow(3);
        AnswerItem([](EditItem& item) {
            QCOMPARE(item.windowTitle(), QString("Edit A Label"));
            item.cmdCancel->click();
        });
        dialog->cmdText->click();
        QCOMPARE(dialog->List1->count(), 9);
        QCOMPARE(doc.TextLines.Count(), 3);  // the empty text stays, unnamed

        AnswerItem([](EditItem& item) { TypeAndConfirm(item, "Shopping\nlist"); });
        dialog->cmdText->click();
        // The line break typed into the label shows as a space in the list row.
        QCOMPARE(dialog->List1->item(4)->text(), QString("\"Shopping list\""));
        QCOMPARE(Codes(dialog->List1)[4], 504);
        QCOMPARE(Selected(dialog->List1), 4);

        while (!doc.TextLines.IsFull()) doc.AddTextLine("x");
        // Once the text table is full, cmdText refuses with a notice.
        dialog->cmdText->click();
        QCOMPARE(p->notices.Last(), std::string("Too many text lines"));
    }

    void clearBuildsTheThreeColumnSkeleton() {
        PortalDocument& doc = p->state.Document;
        // Clear asks first: no keeps the nine entries, and yes replaces them with three labels and
        // two column breaks.
        p->notices.QueueAnswer(false);
        dialog->cmdClear->click();
        QCOMPARE(dialog->List1->count(), 9);

        p->notices.QueueAnswer(true);
        dialog->cmdClear->click();
        QCOMPARE(p->notices.Last(),
                 std::string("The current layout will be replaced by a skeleton layout with three columns.\r\n\r\n"
                             "Do you really want to delete the entire layout?"));
        QCOMPARE(Texts(dialog->List1),
                 (QStringList{"\"Column 1\"", NewColumn, "\"Column 2\"", NewColumn, "\"Column 3\""}));
        QCOMPARE(Codes(dialog->List1), (QList<int>{503, 901, 504, 901, 505}));
        QCOMPARE(doc.TextLines[5], std::string("Column 3"));
        QCOMPARE(Selected(dialog->List1), -1);

        // A link added under "Column 3" becomes the last entry.
        dialog->List1->setCurrentRow(4);
        dialog->List2->setCurrentRow(0);
        // The first portal link, alpha news (302), is placed after the last row.
        dialog->cmdAdd->click();
        QCOMPARE(Codes(dialog->List1).last(), 302);

        // Without room for three texts nothing is asked and nothing changes.
        while (doc.TextLines.Count() < 98) doc.AddTextLine("x");
        dialog->cmdClear->click();
        QCOMPARE(p->notices.Last(), std::string("Too many text lines"));
        QCOMPARE(dialog->List1->count(), 6);
    }

    void okWritesTheLayoutWithinItsLimits() {
        PortalDocument& doc = p->state.Document;
        // Spaces are inserted after the last row until there are 401; each new space is selected,
        // so the delete below removes the final one.
        dialog->List1->setCurrentRow(8);
        while (dialog->List1->count() < 401) dialog->cmdSpace->click();
        dialog->cmdSave->click();
        // Save refuses more than 400 entries, keeps the dialog open and leaves the stored layout
        // at nine.
        QCOMPARE(p->notices.Last(), std::string("Too many items in the layout.  You have 401 and the maximum is 400."));
        QVERIFY(dialog->isVisible());
        QCOMPARE(doc.Layout.Count(), 9);

        dialog->cmdDelete->click();
        dialog->cmdSave->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Accepting writes all 400 entries. The layout is 1-based, so entry 400 is the last space,
        // 910, and PortalChanged is set.
        QCOMPARE(doc.Layout.Count(), 400);
        QCOMPARE(doc.Layout[400], 910);
        QVERIFY(doc.PortalChanged);

        Open();
        // Rows are deleted from the top until List1 is empty, and an empty layout cannot be saved.
        while (dialog->List1->count() > 0) {
            dialog->List1->setCurrentRow(0);
            dialog->cmdDelete->click();
        }
        dialog->cmdSave->click();
        QCOMPARE(p->notices.Last(), std::string("The layout is completely empty, so there is nothing to save."));
        QVERIFY(dialog->isVisible());
        p->notices.QueueAnswer(true);
        // Escape goes through the same cancel question as the Cancel button, and the stored 400
        // entries stay.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(p->notices.Last(), std::string("Cancel changes?"));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(doc.Layout.Count(), 400);
    }

    void okAfterOnlyEditsLeavesTheChangedMarkToTheItemDialog() {
        PortalDocument& doc = p->state.Document;
        // Saving an unchanged layout leaves PortalChanged unset; the item edit below sets it
        // through the item dialog.
        dialog->cmdSave->click();
        QVERIFY(!doc.PortalChanged);

        Open();
        dialog->List1->setCurrentRow(1);
        AnswerItem([](EditItem& item) {
            QCOMPARE(item.windowTitle(), QString("Edit A Link"));
            TypeAndConfirm(item, "Weather today");
        });
        dialog->cmdEdit->click();
        QVERIFY(doc.PortalChanged);
        // The mark is reset so that the effect of Cancel alone can be seen.
        doc.PortalChanged = false;
        dialog->cmdCancel->click();  // Edit is no layout change: no question
        QVERIFY(!dialog->isVisible());
        QCOMPARE(doc.Links[1].Description, std::string("Weather today"));
        QVERIFY(!doc.PortalChanged);
    }

    void editRenewsEveryEntryNamingTheSameLink() {
        // Editing a link renames every List1 row carrying its code, including a copy added but not
        // yet saved, while the List2 row keeps code 301.
        dialog->List1->setCurrentRow(1);
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Weather"));
        dialog->cmdAdd->click();  // Weather twice in the working copy, not yet confirmed
        AnswerItem([](EditItem& item) { TypeAndConfirm(item, "Rain"); });
        dialog->cmdEdit->click();
        QCOMPARE(Texts(dialog->List1).mid(1, 2), (QStringList{"Rain", "Rain"}));
        QCOMPARE(dialog->List2->item(RowOf(dialog->List2, "Rain"))->data(Qt::UserRole).toInt(), 301);

        // From the entry list the same, and the unconfirmed entry stays in the working copy.
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Rain"));
        AnswerItem([](EditItem& item) { TypeAndConfirm(item, "aaa first"); });
        dialog->cmdEdit2->click();
        QCOMPARE(Texts(dialog->List1).mid(1, 2), (QStringList{"aaa first", "aaa first"}));
        // Ten rows: the unsaved second Weather row is still there.
        QCOMPARE(dialog->List1->count(), 10);
        QCOMPARE(dialog->List2->item(2)->text(), QString("aaa first"));  // keeps its place until refilled

        // A label, and entries that cannot be edited.
        dialog->List1->setCurrentRow(0);
        AnswerItem([](EditItem& item) { TypeAndConfirm(item, "Hi"); });
        emit dialog->List1->itemDoubleClicked(dialog->List1->item(0));
        QCOMPARE(dialog->List1->item(0)->text(), QString("\"Hi\""));
        for (int row : {3, 6, 8, 9}) {  // new column, space, 500, 700
            dialog->List1->setCurrentRow(row);
            dialog->cmdEdit->click();
            QCOMPARE(p->notices.Last(), std::string("You cannot edit this item"));
        }
        dialog->List1->setCurrentRow(7);  // 300 reaches the item dialog, which shows nothing
        dialog->cmdEdit->click();
        QCOMPARE(p->notices.messages.back().kind, Kind::Info);
        QCOMPARE(p->notices.Last(), std::string("Cannot edit this item"));
        QCOMPARE(Texts(dialog->List1)[7], QString("[????]"));
    }

    void newLinkCancelledLeavesItsSlotForTheNextOne() {
        PortalDocument& doc = p->state.Document;
        // A new link takes free slot 3 for its dialog. Cancelled, the slot goes back to {deleted}
        // and four links still show, so the next new link takes slot 3 again and the count stays
        // 5.
        int opened = 0;
        AnswerItem([&opened](EditItem& item) {
            ++opened;
            QCOMPARE(item.windowTitle(), QString("Edit A Link"));
            QCOMPARE(item.Text1->toPlainText(), QString("** new link"));
            QCOMPARE(item.txtURL->text(), QString("http://"));
            item.cmdCancel->click();
        });
        dialog->cmdNew2->click();
        QCOMPARE(opened, 1);
        QCOMPARE(doc.Links[3].Description, std::string("{deleted}"));
        QCOMPARE(Texts(dialog->List2).size(), 4);

        AnswerItem([](EditItem& item) { TypeAndConfirm(item, "Fresh"); });
        dialog->cmdNew2->click();
        QCOMPARE(doc.Links[3].Description, std::string("Fresh"));
        QCOMPARE(doc.Links.Count(), 5);
        QCOMPARE(Texts(dialog->List2), (QStringList{"alpha news", "Bank", "Fresh", "Weather", "Zoo"}));
        // After the list is refilled, nothing in List2 is selected.
        QCOMPARE(Selected(dialog->List2), -1);
        QVERIFY(doc.PortalChanged);
    }

    void newButtonWithoutASelectionIsMadeFromASearchAddress() {
        PortalDocument& doc = p->state.Document;
        // With no button selected, the new-button dialog starts from a search template. An address
        // with %s becomes a GET form to the part before the query, stored as button 3.
        dialog->optButtons->click();
        AnswerItem([](EditItem& item) {
            QCOMPARE(item.Text1->toPlainText(), QString("** new search"));
            QCOMPARE(item.txtAddress->text(), QString("https://"));
            item.txtAddress->setText("https://www.example.org/search?q=%s");
            TypeAndConfirm(item, "Example search");
        });
        dialog->cmdNew2->click();
        QCOMPARE(doc.Buttons.Count(), 3);
        QCOMPARE(doc.Buttons[3].Description, std::string("Example search"));
        QVERIFY(doc.Buttons[3].FormHtml.starts_with("<form action=\"https://www.example.org/search\" method=\"get\">"));
        QCOMPARE(Texts(dialog->List2), (QStringList{"Example search", "Maps", "Web search"}));

        // Cancelled, the new button is marked deleted like any other.
        AnswerItem([](EditItem& item) { item.cmdCancel->click(); });
        dialog->cmdNew2->click();
        // The cancelled new button had taken slot 4, and the table keeps it as a {deleted} entry.
        QCOMPARE(doc.Buttons[4].Description, std::string("{deleted}"));
    }

    void newButtonIsACopyOfTheSelectedOne() {
        // With a button selected, the new button copies its address and form, and its description
        // starts with "** copy of"; only the typed description differs in the result.
        PortalDocument& doc = p->state.Document;
        dialog->optButtons->click();
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Web search"));
        AnswerItem([](EditItem& item) {
            QCOMPARE(item.windowTitle(), QString("Edit A Button"));
            QCOMPARE(item.Text1->toPlainText(), QString("** copy of Web search"));
            TypeAndConfirm(item, "Other search");
        });
        dialog->cmdNew2->click();
        QCOMPARE(doc.Buttons.Count(), 3);
        QCOMPARE(doc.Buttons[3], (Button{"Other search", "", "<form>%%</form>"}));
        QCOMPARE(Texts(dialog->List2), (QStringList{"Maps", "Other search", "Web search"}));
    }

    void deleteRefusesEntriesTheLayoutUses() {
        // Delete2 checks use in both the working list and the stored layout, and refuses a link
        // used in either.
        PortalDocument& doc = p->state.Document;
        // Zoo is added in this opening only: the working copy counts.
        dialog->List1->setCurrentRow(0);
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Zoo"));
        dialog->cmdAdd->click();
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Zoo"));
        dialog->cmdDelete2->click();
        QCOMPARE(p->notices.Last(), std::string("This link is used in the layout, so you cannot delete it."));

        // Weather is removed from the working copy but still named by the portal's layout.
        dialog->List1->setCurrentRow(2);
        QCOMPARE(dialog->List1->currentItem()->text(), QString("Weather"));
        dialog->cmdDelete->click();
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Weather"));
        dialog->cmdDelete2->click();
        QCOMPARE(p->notices.Last(), std::string("This link is used in the layout, so you cannot delete it."));
        // The refusals leave PortalChanged unset.
        QVERIFY(!doc.PortalChanged);

        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Bank"));
        p->notices.QueueAnswer(false);
        // The question names the link, and answering no keeps Bank in slot 5.
        dialog->cmdDelete2->click();
        QCOMPARE(p->notices.Last(),
                 std::string("Deleting link Bank\r\n\r\nAre you sure you want to permanently delete this link?"));
        QCOMPARE(doc.Links[5].Description, std::string("Bank"));
        p->notices.QueueAnswer(true);
        dialog->cmdDelete2->click();
        // Answering yes marks slot 5 {deleted} and drops it from the list.
        QCOMPARE(doc.Links[5].Description, std::string("{deleted}"));
        QCOMPARE(Texts(dialog->List2), (QStringList{"alpha news", "Weather", "Zoo"}));
        QVERIFY(doc.PortalChanged);

        dialog->List2->clearSelection();
        dialog->cmdDelete2->click();
        QCOMPARE(p->notices.Last(), std::string("First choose an item from the list."));
    }

    void clearDeletesOnlyUnusedEntries() {
        // Bank is first added to the working layout, so it survives Clear2 along with Weather.
        // Alpha news at 2 and Zoo at 4 are marked {deleted} in place, and the count stays 5.
        PortalDocument& doc = p->state.Document;
        dialog->List1->setCurrentRow(0);
        dialog->List2->setCurrentRow(RowOf(dialog->List2, "Bank"));
        dialog->cmdAdd->click();
        p->notices.QueueAnswer(true);
        dialog->cmdClear2->click();
        QCOMPARE(p->notices.Last(), std::string("Permanently delete all unused links?"));
        QCOMPARE(Texts(dialog->List2), (QStringList{"Bank", "Weather"}));
        QCOMPARE(doc.Links.Count(), 5);
        QCOMPARE(doc.Links[2].Description, std::string("{deleted}"));
        QCOMPARE(doc.Links[4].Description, std::string("{deleted}"));
        QVERIFY(doc.PortalChanged);

        dialog->optButtons->click();
        p->notices.QueueAnswer(true);
        dialog->cmdClear2->click();
        QCOMPARE(p->notices.Last(), std::string("Permanently delete all unused buttons?"));
        // Only Web search, the button the layout names as 101, stays; Maps is deleted.
        QCOMPARE(Texts(dialog->List2), QStringList{"Web search"});
    }

    void entriesWearTheirSitesIconsWhichFollowTheItemDialog() {
        // Stored site icons are keyed by host. Weather's red icon shows in both lists, while Zoo,
        // which has no icon, and a button whose form names no site show their monogram colours.
        p->state.Document.Icons["weather.example"] = kiv::testing::FilledIconPng(Qt::red);
        Open();
        const auto linkRow = [this](const QString& text) { return RowOf(dialog->List2, text); };
        QVERIFY(IconShows(dialog->List1, 1, Qt::red));  // Weather
        QVERIFY(IconShows(dialog->List2, linkRow("Weather"), Qt::red));
        QVERIFY(IconShows(dialog->List2, linkRow("Zoo"), ChipOf({"Zoo", "https://zoo.example/"})));
        QVERIFY(IconShows(dialog->List1, 3, ChipOf({"Web search", ""})));  // a form naming no site
        // Hello, a label, shows no red.
        QVERIFY(!IconShows(dialog->List1, 0, Qt::red));

        // Moved, an entry takes its icon along.
        dialog->List1->setCurrentRow(1);
        dialog->cmdHigher->click();
        QVERIFY(IconShows(dialog->List1, 0, Qt::red));
        QVERIFY(!IconShows(dialog->List1, 1, Qt::red));

        // An icon chosen in the item dialog shows in both lists at once.
        dialog->List1->setCurrentRow(0);
        // QueueFile supplies the file that the icon chooser asks for; the fixture icon is expected
        // to paint the orange checked below.
        p->notices.QueueFile(KIV_FIXTURES_DIR "/icons/icon.png");
        AnswerItem([](EditItem& item) {
            item.cmdChooseIcon->click();
            item.cmdSave->click();
        });
        dialog->cmdEdit->click();
        const QColor orange(0xff, 0x80, 0x00);
        QVERIFY(IconShows(dialog->List1, 0, orange));
        QVERIFY(IconShows(dialog->List2, linkRow("Weather"), orange));

        dialog->optLinkLib->click();
        // Daily, a library link with no stored icon, shows its monogram colour.
        QVERIFY(IconShows(dialog->List2, 0, ChipOf({"Daily", "https://daily.example/"})));
    }
};

// QTEST_MAIN supplies main, creates the application object the widgets need and runs every private
// slot. The moc include provides the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(EditLayTest)
#include "EditLayTest.moc"
