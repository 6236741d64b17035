/*
 * Drives the Import dialog against an AppState whose library is first loaded from the sample
 * library fixture, a RecordingNotices that records messages and supplies queued file-dialog
 * answers, and a FakePlatform, all rebuilt by init. Tests put a path in Text1, click Import and
 * check link counts, icons, icon addresses and the notices in order: import results or warnings
 * first, then an info message giving the library's size. Other tests check the dialog's fixed
 * layout, what Browse offers and returns, and that Cancel, Escape and Help change neither the
 * library nor the notices.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "import_export/Import.h"
#include "library/LibraryFile.h"
#include "portal/IconStore.h"
#include "session/AppState.h"
#include "support/Bookmarks.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

using testing::FakePlatform;
using testing::Fixture;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using Kind = RecordingNotices::Kind;

class ImportTest : public QObject {
    Q_OBJECT

    AppState state;
    RecordingNotices notices;
    FakePlatform platform;

    // The same fixture init loads, so importing it adds each of its links once more and doubles
    // the counts.
    QString SampleLibrary() const { return QString::fromStdString(Fixture("library/sample-library.zel").string()); }

private slots:
    void init() {
        state = AppState{};
        notices = RecordingNotices{};
        platform = FakePlatform{};
        std::string detail;
        // Tests measure growth from the sample library's counts, so a failed load here fails the
        // test before it starts.
        QVERIFY(LoadLibraryFile(state.Library, Fixture("library/sample-library.zel"), true, detail, notices));
        testing::StartModalWatchdog(this);
    }

    void opensWithItsDesign() {
        Import dialog(state, notices, platform);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Import Links And Buttons"));
        QCOMPARE(dialog.Label1->text(), QString("Import from this file:"));
        QCOMPARE(dialog.Text1->toPlainText(), QString("Links.zel"));
        QCOMPARE(dialog.Label2->text(), QString("Imported links and buttons are added to the library.  "
                                                "They are not saved when you exit the program."));
        QCOMPARE(dialog.cmdImport->text(), QString("&Import"));
        QCOMPARE(dialog.cmdCancel->text(), QString("&Cancel"));
        QCOMPARE(dialog.cmdHelp->text(), QString("&Help"));
        QCOMPARE(dialog.cmdBrowse->text(), QString("&Browse..."));
        // QRect::bottom is the last pixel row inside the box, so bottom plus one puts Browse
        // directly against its lower edge.
        QCOMPARE(dialog.cmdBrowse->y(), dialog.Text1->geometry().bottom() + 1);  // directly under the box
        // Equal minimum and maximum sizes keep the dialog from being resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void browseTakesTheChosenFileOnly() {
        Import dialog(state, notices, platform);
        // A cancelled file dialog returns no path, and Text1 keeps its text.
        notices.QueueFile(std::nullopt);
        dialog.cmdBrowse->click();
        QCOMPARE(dialog.Text1->toPlainText(), QString("Links.zel"));
        QCOMPARE(notices.messages[0].kind, Kind::OpenDialog);
        QCOMPARE(notices.messages[0].text, std::string("Import Links And Buttons"));
        QCOMPARE(notices.messages[0].filter,
                 std::string("Links, buttons and bookmarks (*.zel *.html *.htm)|*.zel;*.html;*.htm|"
                             "Start pages (*.yml *.yaml *.json *.html *.htm)|*.yml;*.yaml;*.json;*.html;*.htm|"
                             "ZEL files (*.zel)|*.zel|All Files (*.*)|*.*"));
        // The open dialog starts from Text1's current text as its initial name.
        QCOMPARE(notices.messages[0].initialName, std::string("Links.zel"));

        notices.QueueFile("/home/ann/Links from Bob.zel");
        dialog.cmdBrowse->click();
        QCOMPARE(dialog.Text1->toPlainText(), QString("/home/ann/Links from Bob.zel"));
    }

    void importAddsToTheLibraryAndTellsItsSize() {
        const int links = state.Library.LibraryLinks.Count();
        const int buttons = state.Library.LibraryButtons.Count();
        Import dialog(state, notices, platform);
        dialog.Text1->setPlainText(SampleLibrary());
        dialog.cmdImport->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A .zel import appends its links again rather than skipping duplicates, so the count
        // doubles.
        QCOMPARE(state.Library.LibraryLinks.Count(), 2 * links);
        // Exactly one info notice, giving the sizes after the import, with both counts doubled.
        QCOMPARE(notices.Texts(Kind::Info),
                 std::vector<std::string>{"The library has " + std::to_string(2 * buttons) + " buttons and " +
                                          std::to_string(2 * links) + " links."});
    }

    void aBookmarkFileIsToldByItsContentAndImportedAsFolders() {
        const int links = state.Library.LibraryLinks.Count();
        Import dialog(state, notices, platform);
        dialog.Text1->setPlainText(QString::fromStdString(Fixture("bookmarks/chrome.html").string()));
        dialog.cmdImport->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Four of the bookmarks come in; the two that are not web or file addresses are skipped
        // and counted.
        QCOMPARE(state.Library.LibraryLinks.Count(), links + 4);
        QCOMPARE(notices.Last(), std::string{"Added 4 links and 3 categories to the library.\r\n"
                                             "Skipped 2 links: 2 not web or file addresses.\r\n"
                                             "The library has 1 button and 7 links."});
        // Results, skips and size all share that single message; no separate size notice follows.
        QCOMPARE(notices.messages.size(), size_t(1));
    }

    // Another start page's configuration comes in as bookmarks do, its groups as categories; a file
    // of another kind says so and adds nothing.
    void aStartPageConfigurationIsImportedAsFolders() {
        const int links = state.Library.LibraryLinks.Count();
        {
            Import dialog(state, notices, platform);
            dialog.Text1->setPlainText(QString::fromStdString(Fixture("startpages/homer.yml").string()));
            dialog.cmdImport->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // Three links are added; of the two skipped, one was already in the library.
        QCOMPARE(state.Library.LibraryLinks.Count(), links + 3);
        QCOMPARE(notices.Last(),
                 std::string{"Added 3 links and 2 categories to the library.\r\n"
                             "Skipped 2 links: 1 not a web or file address, 1 already in the library.\r\n"
                             "The library has 1 button and 6 links."});
        Import dialog(state, notices, platform);
        dialog.Text1->setPlainText(QString::fromStdString(Fixture("startpages/not-a-startpage.yml").string()));
        dialog.cmdImport->click();
        // A YAML file that is not a start page ends in a warning, and the count stays where the
        // first import left it.
        QCOMPARE(notices.messages.back().kind, Kind::Warning);
        QCOMPARE(state.Library.LibraryLinks.Count(), links + 3);
    }

    // Bookmarks bring their pictures as icons, and the address of an icon that came without one.
    void bookmarkIconsJoinTheLibrary() {
        TempFolder folder;
        // The first bookmark carries its picture inline in ICON, the second only names an icon
        // address in ICON_URI.
        testing::WriteBytes(
            folder / "bookmarks.html",
            testing::BookmarkFileOf("<DT><A HREF=\"https://news.example/\" ICON=\"" + testing::RedPngDataUri +
                                    "\">News</A>\n"
                                    "<DT><A HREF=\"https://named.example/\" ICON_URI=\"https://cdn.example/n.ico\">"
                                    "Named</A>\n"));
        Import dialog(state, notices, platform);
        dialog.Text1->setPlainText(QString::fromStdString((folder / "bookmarks.html").string()));
        dialog.cmdImport->click();
        // Only the inline picture becomes an icon, keyed by the link's host; the named address
        // goes to IconAddresses instead.
        QCOMPARE(state.Library.Icons.size(), size_t(1));
        QVERIFY(state.Library.Icons.at("news.example").starts_with("\x89PNG"));
        QVERIFY(state.Library.IconAddresses == (IconAddressMap{{"named.example", "https://cdn.example/n.ico"}}));
        QCOMPARE(notices.Texts(Kind::Warning).size(), size_t(0));
    }

    // A library's store comes with it; a damaged one costs only the icons, with a warning.
    void aLibrarysIconStoreComesAlongAndADamagedOneCostsOnlyIcons() {
        TempFolder folder;
        const std::string library = (folder / "lib.zel").string();
        testing::WriteBytes(library, ReadBytes(Fixture("library/sample-library.zel")));
        const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "icon";
        // The store is found beside the library under the same base name with .icons in place of
        // .zel.
        testing::WriteBytes(folder / "lib.icons", IconStoreText({{"paper.example", png}}));
        const int links = state.Library.LibraryLinks.Count();
        Import dialog(state, notices, platform);
        dialog.Text1->setPlainText(QString::fromStdString(library));
        dialog.cmdImport->click();
        QVERIFY(state.Library.Icons == (IconMap{{"paper.example", png}}));
        QCOMPARE(notices.Texts(Kind::Warning).size(), size_t(0));

        // Keeps the store's first line but adds a line the reader rejects, so exactly one entry is
        // left out.
        testing::WriteBytes(folder / "lib.icons", "KIVICONS 1\r\nbroken line\r\n");
        Import again(state, notices, platform);
        again.Text1->setPlainText(QString::fromStdString(library));
        again.cmdImport->click();
        // The links still import, a third time now, so the count is three times the starting one.
        QCOMPARE(state.Library.LibraryLinks.Count(), 3 * links);
        // Exactly one warning, naming the store file and how many entries were dropped.
        QCOMPARE(notices.Texts(Kind::Warning),
                 std::vector<std::string>{"The site icons in " + (folder / "lib.icons").string() +
                                          " are partly damaged (1 left out); the links concerned show their "
                                          "letters instead."});
        QCOMPARE(notices.messages.back().kind, Kind::Info);  // the library's size, as after every import
    }

    void failedImportIsReportedAndTheDialogCloses() {
        Import dialog(state, notices, platform);
        dialog.Text1->setPlainText("/no/such/folder/Links.zel");
        dialog.cmdImport->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Exactly two messages: the error, whose text begins with the heading and the path, then
        // the usual info message giving the library's size.
        QCOMPARE(notices.messages.size(), size_t(2));
        QCOMPARE(notices.messages[0].text.rfind("Error importing file:\r\n/no/such/folder/Links.zel\r\n", 0),
                 size_t(0));
        QCOMPARE(notices.messages[1].kind, Kind::Info);
    }

    void cancelEscapeAndHelp() {
        const auto before = state.Library.LibraryLinks;
        Import dialog(state, notices, platform);
        dialog.Text1->setPlainText(SampleLibrary());
        dialog.cmdHelp->click();
        QCOMPARE(platform.helpShown, std::vector<int>{15});
        dialog.show();
        // Escape rejects the shown dialog as Cancel does; neither imports the path put in Text1.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.cmdCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(state.Library.LibraryLinks == before);
        // Help reaches the platform rather than the notices, so no message at all is recorded.
        QVERIFY(notices.messages.empty());
    }
};

}  // namespace kiv

QTEST_MAIN(kiv::ImportTest)
#include "ImportTest.moc"
