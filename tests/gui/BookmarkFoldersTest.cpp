/*
 * Qt tests of the dialog that turns chosen bookmark folders into a new portal. They cover the
 * folder tree with its link counts, which folders start ticked to fit the portal's room, and the
 * room label's text. They also check that a folder with no room is refused, that OK builds the
 * portal while Cancel leaves it as it was, and the whole path from the File menu through the
 * dialog. Each test builds its own dialog over the shared folder set from Bookmarks() and a fresh
 * FakePlatform.
 */
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/Portal1.h"
#include "import_export/BookmarkFolders.h"
#include "library/BookmarkFile.h"
#include "session/AppState.h"
#include "support/Bookmarks.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

using testing::FakePlatform;
using testing::Fixture;
using testing::FolderOf;
using testing::RecordingNotices;
using testing::TempFolder;
using Kind = RecordingNotices::Kind;

class BookmarkFoldersTest : public QObject {
    Q_OBJECT

    FakePlatform platform;

    // The folders are given by path and link count. "Bar" has no entry of its own, yet it still
    // appears as the parent of its three sub-folders, so the tree has two top-level items, Bar and
    // Other.
    BookmarkFile Bookmarks() {
        BookmarkFile bookmarks;
        bookmarks.Folders = {FolderOf({"Bar"}, 0), FolderOf({"Bar", "News"}, 120), FolderOf({"Bar", "Tech"}, 60),
                             FolderOf({"Bar", "Tech", "Old"}, 50), FolderOf({"Other"}, 9)};
        return bookmarks;
    }

private slots:
    void init() {
        // A fresh platform keeps the help topics and started programs recorded by an earlier test
        // from reaching the next one.
        platform = FakePlatform{};
        testing::StartModalWatchdog(this);
    }

    // The expected figures imply room for 199 links in an empty portal. News, Tech and Other fit
    // whole with 189 links, which leaves 10 for Old.
    void theTreeShowsFoldersCountsAndTheFoldersThatFitTicked() {
        const BookmarkFile bookmarks = Bookmarks();
        PortalDocument doc;
        BookmarkFolders dialog(bookmarks, doc, platform);
        QCOMPARE(dialog.windowTitle(), QString("New From Bookmarks"));
        QCOMPARE(dialog.treFolders->topLevelItemCount(), 2);
        QTreeWidgetItem* bar = dialog.ItemOf("Bar");
        QCOMPARE(bar->childCount(), 2);
        // A folder without links of its own shows no count and has no check-state role at all,
        // rather than an unchecked box.
        QCOMPARE(bar->text(1), QString());  // no links of its own: no check box either
        QCOMPARE(bar->data(0, Qt::CheckStateRole), QVariant());
        QCOMPARE(dialog.ItemOf("Bar / Tech / Old")->parent(), dialog.ItemOf("Bar / Tech"));
        QCOMPARE(dialog.ItemOf("Bar / News")->text(1), QString("120"));
        // News, Tech and Other fit whole (189 links); Old (50) is taken in part.
        for (const char* path : {"Bar / News", "Bar / Tech", "Bar / Tech / Old", "Other"})
            QCOMPARE(dialog.ItemOf(path)->checkState(0), Qt::Checked);
        QCOMPARE(dialog.ItemOf("Bar / Tech / Old")->text(1), QString("10 of 50"));
        QCOMPARE(dialog.lblRoom->text(), QString("Room left in the portal: 0 links, 96 labels, 194 layout entries.\n"
                                                 "\"Bar / Tech / Old\": 10 of 50 links fit; 40 stay out."));
    }

    // Unticking and ticking must update each folder's count and the room label at once. The dialog
    // must also refuse a tick that has no room behind it.
    void tickingShowsTheRoomLeftAndAFolderWithoutRoomStaysUnticked() {
        const BookmarkFile bookmarks = Bookmarks();
        PortalDocument doc;
        BookmarkFolders dialog(bookmarks, doc, platform);
        dialog.ItemOf("Bar / Tech / Old")->setCheckState(0, Qt::Unchecked);
        // Once Old is unticked, its 50 links are all free again, so its count drops the "of" form.
        QCOMPARE(dialog.ItemOf("Bar / Tech / Old")->text(1), QString("50"));
        dialog.ItemOf("Bar / News")->setCheckState(0, Qt::Unchecked);
        // Only Tech and Other are ticked, with 69 links, so 199 - 69 = 130 links are left. Two
        // label entries are used, against four in the first test.
        QCOMPARE(dialog.lblRoom->text(), QString("Room left in the portal: 130 links, 98 labels, 328 layout entries."));
        dialog.ItemOf("Bar / Tech / Old")->setCheckState(0, Qt::Checked);
        // With 130 links free, Old's 50 now fit whole.
        QCOMPARE(dialog.ItemOf("Bar / Tech / Old")->text(1), QString("50"));

        for (const char* path : {"Bar / Tech", "Bar / Tech / Old", "Other"})
            dialog.ItemOf(path)->setCheckState(0, Qt::Unchecked);
        // OK stays disabled while no folder is ticked.
        QVERIFY(!dialog.cmdOK->isEnabled());  // nothing to make a portal of

        BookmarkFile big;
        // Full alone fills the 199 links, so it starts ticked even though Big is listed first.
        // Folders that fit whole are ticked before one that would be taken in part.
        big.Folders = {FolderOf({"Big"}, 320), FolderOf({"Full"}, 199)};
        BookmarkFolders bigDialog(big, doc, platform);
        QCOMPARE(bigDialog.ItemOf("Full")->checkState(0), Qt::Checked);
        QCOMPARE(bigDialog.ItemOf("Big")->checkState(0), Qt::Unchecked);
        bigDialog.ItemOf("Big")->setCheckState(0, Qt::Checked);
        // The tick is undone at once, and the label says why.
        QCOMPARE(bigDialog.ItemOf("Big")->checkState(0), Qt::Unchecked);
        QVERIFY(bigDialog.lblRoom->text().endsWith("There is no room for \"Big\"."));
        bigDialog.ItemOf("Full")->setCheckState(0, Qt::Unchecked);
        bigDialog.ItemOf("Big")->setCheckState(0, Qt::Checked);
        // With Full unticked, Big takes all 199 links, and 320 - 199 = 121 stay out.
        QCOMPARE(bigDialog.ItemOf("Big")->text(1), QString("199 of 320"));
        QVERIFY(bigDialog.lblRoom->text().endsWith("\"Big\": 199 of 320 links fit; 121 stay out."));
    }

    void okMakesThePortalOfTheTickedFoldersAndCancelChangesNothing() {
        const BookmarkFile bookmarks = Bookmarks();
        PortalDocument doc;
        doc.Title = "Kept";
        {
            BookmarkFolders dialog(bookmarks, doc, platform);
            dialog.cmdHelp->click();
            QCOMPARE(platform.helpShown, std::vector<int>{1070});
            // Cancel must leave the document exactly as it was, title included.
            dialog.cmdCancel->click();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(doc.Title, std::string("Kept"));
        }
        BookmarkFolders dialog(bookmarks, doc, platform);
        dialog.ItemOf("Bar / News")->setCheckState(0, Qt::Unchecked);
        dialog.ItemOf("Other")->setCheckState(0, Qt::Unchecked);
        dialog.cmdOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // OK replaces the portal, which is why the title changes from "Kept".
        QCOMPARE(doc.Title, std::string("Bookmarks"));
        // Tech and Old give 60 + 50 links, because News and Other were unticked.
        QCOMPARE(doc.Links.Count(), 60 + 50);
        QCOMPARE(doc.TextLines.Count(), 2);
        QCOMPARE(doc.TextLines[1], std::string("Tech"));  // "Bar" is every folder's root
        QCOMPARE(doc.TextLines[2], std::string("Tech / Old"));
    }

    // RecordingNotices answers the open dialog with a fixture file and Save As with nothing.
    // WhenModalOpens clicks OK as soon as the folder dialog appears.
    void theFileMenuGoesFromTheBookmarkFileToANewPortal() {
        TempFolder app;
        AppState state;
        state.AppFolder = app.Folder();
        RecordingNotices notices;
        Portal1 window(state, notices, platform);
        notices.QueueFile(Fixture("bookmarks/chrome.html").string());
        notices.QueueFile(std::nullopt);  // Save As cancelled
        testing::WhenModalOpens([](QWidget* modal) {
            auto* dialog = qobject_cast<BookmarkFolders*>(modal);
            QVERIFY(dialog);
            dialog->cmdOK->click();
        });
        window.fileNewFromBookmarks->trigger();
        // The expected order is the open dialog, then the notice about the new portal, then the
        // Save As dialog.
        QCOMPARE(notices.messages.at(0).kind, Kind::OpenDialog);
        QCOMPARE(notices.messages.at(0).text, std::string("New From Bookmarks"));
        QCOMPARE(notices.messages.at(1).text,
                 std::string("A new portal has been created.  Use File>Save As to name it."));
        QCOMPARE(notices.messages.at(2).kind, Kind::SaveDialog);
        QCOMPARE(state.Document.Links.Count(), 4);
        QCOMPARE(state.Document.TextLines.Count(), 3);
        QVERIFY(state.Document.PortalChanged);
        // Save As was cancelled, so the new portal stays without a name while marked changed.
        QVERIFY(window.Session().Untitled());
        QVERIFY(notices.AllAnswered());

        // A file without links says so and keeps the portal.
        notices.Clear();
        notices.QueueAnswer(false);  // "Save your changes?"
        notices.QueueFile(Fixture("bookmarks/not-a-bookmark-file.html").string());
        window.fileNewFromBookmarks->trigger();
        // A file without links ends in a warning and never opens the folder dialog.
        QCOMPARE(notices.messages.back().kind, Kind::Warning);
        // The portal from the first run is still there, four links and all.
        QCOMPARE(state.Document.Links.Count(), 4);
        state.Document.PortalChanged = false;
    }
};

}  // namespace kiv

// QTEST_MAIN creates the application and runs each private slot as a test, with init before each
// one.
QTEST_MAIN(kiv::BookmarkFoldersTest)
#include "BookmarkFoldersTest.moc"
