/*
 * Drives the Export dialog against a fresh AppState, a RecordingNotices that records each message
 * and hands out queued file-dialog answers, and a FakePlatform, all three rebuilt by init before
 * every test. Each test builds the dialog on those objects, clicks its buttons, and checks the
 * labels, the notices recorded, the bytes written and the help topic passed to the platform. One
 * test then runs the Import dialog on the same state to show that an export under the default name
 * is read back from the data folder.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "import_export/Export.h"
#include "import_export/Import.h"
#include "portal/NewPortal.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

using testing::FakePlatform;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using Kind = RecordingNotices::Kind;

class ExportTest : public QObject {
    Q_OBJECT

    AppState state;
    // Records every notice and file-dialog request in order in messages; QueueFile sets what the
    // next file dialog returns, so no real dialog opens.
    RecordingNotices notices;
    FakePlatform platform;

private slots:
    void init() {
        // Reset per test so documents, icons and links from one test cannot leak into the next;
        // ResetToDefaults then gives the document its default contents.
        state = AppState{};
        ResetToDefaults(state.Document);
        notices = RecordingNotices{};
        platform = FakePlatform{};
        testing::StartModalWatchdog(this);
    }

    void opensWithItsDesign() {
        Export dialog(state, notices, platform);
        QCOMPARE(dialog.windowTitle(), QString("Export Links And Buttons"));
        QCOMPARE(dialog.Label1->text(), QString("Export to this file:"));
        QCOMPARE(dialog.Text1->toPlainText(), QString("Links.zel"));
        QCOMPARE(dialog.Label2->text(), QString("The links and buttons used in this portal are exported to a file.  "
                                                "You can import them into the library of another portal."));
        QCOMPARE(dialog.cmdExport->text(), QString("&Export"));
    }

    void browseOffersTheSaveDialog() {
        Export dialog(state, notices, platform);
        // The queued path is what the save dialog hands back, so the click copies it into Text1.
        notices.QueueFile("/home/ann/mine.zel");
        dialog.cmdBrowse->click();
        QCOMPARE(notices.messages[0].kind, Kind::SaveDialog);
        QCOMPARE(notices.messages[0].text, std::string("Export Links And Buttons"));
        QCOMPARE(notices.messages[0].filter, std::string("ZEL files (*.zel)|*.zel|All Files (*.*)|*.*"));
        QCOMPARE(dialog.Text1->toPlainText(), QString("/home/ann/mine.zel"));
    }

    void exportWritesTheFileAndCloses() {
        TempFolder folder;
        const std::string path = (folder / "Links.zel").string();
        state.Document.Buttons.Append({"Search", "", "<form></form>"});
        state.Document.Links.Append({"News", "https://news.example/"});
        Export dialog(state, notices, platform);
        dialog.Text1->setPlainText(QString::fromStdString(path));
        dialog.cmdExport->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Singular forms for counts of one; with zero buttons the message says "0 buttons", as the
        // data-folder test checks.
        QCOMPARE(notices.Last(), "Exported 1 button and 1 link to " + path);
        // Only the file's first line is compared, not the whole export.
        QCOMPARE(ReadBytes(path).substr(0, 5), std::string("753\r\n"));
    }

    void failedExportIsReportedAndTheDialogCloses() {
        Export dialog(state, notices, platform);
        dialog.Text1->setPlainText("/no/such/folder/Links.zel");
        dialog.cmdExport->click();
        // Even a failed write closes the dialog as accepted; the failure is one warning, and rfind
        // from position 0 returning 0 checks that its text starts with the heading and the path.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(notices.Texts(Kind::Warning).size(), size_t(1));
        QCOMPARE(notices.Last().rfind("Error exporting links and buttons\r\n/no/such/folder/Links.zel\r\n", 0),
                 size_t(0));
    }

    // "Links.zel" alone names a file in the data folder, for Export, Import and Browse alike,
    // and the messages name it whole. The icons of the links go along, in Links.icons.
    void exportThenImportWithTheDefaultsMeetInTheDataFolder() {
        TempFolder data;
        // The trailing slash matters because the expected paths below are built by plain
        // concatenation onto DataFolder.
        state.DataFolder = data.Path().string() + "/";
        const std::string path = state.DataFolder + "Links.zel";
        const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "news";
        state.Document.Links.Append({"News", "https://news.example/"});
        state.Document.Icons = {{"news.example", png}, {"unused.example", png}};
        Export exporter(state, notices, platform);
        // No file chosen: Browse only reveals the initial name it offers, and the later Export
        // still uses the default name.
        notices.QueueFile(std::nullopt);
        exporter.cmdBrowse->click();
        QCOMPARE(notices.messages[0].initialName, path);
        exporter.cmdExport->click();
        QCOMPARE(notices.Last(), "Exported 0 buttons and 1 link to " + path);

        // Icons travel in a separate file beside the export; only hosts of exported links go in,
        // so unused.example is absent from the library after import.
        QVERIFY(ReadBytes(state.DataFolder + "Links.icons").starts_with("KIVICONS 1\r\nnews.example\t"));

        // Import also defaults to Links.zel, so it reads the file just written in the data folder.
        Import importer(state, notices, platform);
        importer.cmdImport->click();
        QCOMPARE(notices.Last(), std::string("The library has 0 buttons and 1 link."));
        QCOMPARE(notices.Texts(Kind::Warning).size(), size_t(0));
        QVERIFY(state.Library.Icons == (IconMap{{"news.example", png}}));
    }

    void helpShowsItsTopic() {
        Export dialog(state, notices, platform);
        dialog.cmdHelp->click();
        QCOMPARE(platform.helpShown, std::vector<int>{14});
    }
};

}  // namespace kiv

QTEST_MAIN(kiv::ExportTest)
#include "ExportTest.moc"
