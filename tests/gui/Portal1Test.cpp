#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "MainWindowWorld.h"
#include "app/About.h"
#include "app/Portal1.h"
#include "gui/Twips.h"
#include "import_export/Import.h"
#include "library/LibraryFile.h"
#include "portal/NewPortal.h"
#include "portal/WebAddresses.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::Fixture;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;
using Kind = RecordingNotices::Kind;
using Texts = std::vector<std::string>;

namespace {

QString Caption(const std::string& file) { return QString::fromStdString(file) + " - Lumora Portal Generator"; }

std::string SettingsFile(const std::string& recent, const std::string& sound, const std::string& window) {
    return "724\r\n[RECENT]\r\n" + recent + "\r\n\r\n\r\n\r\n\r\n[SETTINGS]\r\n" + sound + "\r\n\r\n[WINDOW]\r\n" +
           window + "\r\n";
}

Texts SplitLines(const std::string& text) {
    Texts lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

}  // namespace

class Portal1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::MainWindowWorld> w;

    Portal1& Window() { return *w->window; }
    // A saved portal titled `title` in the program folder.
    std::string PortalNamed(const std::string& name, const std::string& title) {
        PortalDocument doc;
        ResetToDefaults(doc);
        doc.Title = title;
        const std::string path = w->app.Folder() + name;
        WriteBytes(path, ReadBytes(Fixture("portal/new-portal.kiv")));
        AppState other;
        other.DataFolder = w->app.Folder();
        RecordingNotices quiet;
        FakePlatform none;
        PortalSession writer(other, quiet, none);
        writer.TitleBoxText = [title] { return title; };
        writer.SavePortalFiles(path);
        return path;
    }
    void Start() {
        Window().Startup();
        Window().show();
    }
    void StartWithPortal() {
        w->WriteDataFile("portal.kiv", ReadBytes(Fixture("portal/rich-portal-utf8.kiv")));
        Start();
        w->notices.Clear();
    }
    Texts ShutDownAndReadSettings() {
        Window().close();
        return SplitLines(ReadBytes(w->DataFolder() + "kiv.ini"));
    }
    QStringList RecentMenu() {
        QStringList captions;
        for (QAction* entry : Window().fileRecent)
            if (entry->isVisible()) captions << entry->text();
        return captions;
    }
    void Open(const std::string& path) {
        w->notices.QueueFile(path);
        Window().fileOpen->trigger();
    }

private slots:
    void init() {
        w = std::make_unique<testing::MainWindowWorld>();
        w->NewWindow();
    }
    void cleanup() {
        Window().close();  // shutdown: a test that left changes has queued the answer
        QVERIFY2(w->notices.AllAnswered(), "a queued answer was not asked for");
        w->window.reset();
        w.reset();
    }

    void firstStartWithAnEmptyDataFolder() {
        Start();
        QCOMPARE(Window().windowTitle(), Caption("Portal.kiv"));
        QCOMPARE(w->notices.Texts(Kind::Warning),
                 Texts{"Error reading portal file:\r\n" + w->DataFolder() + "portal.kiv\r\nNo such file or directory"});
        QCOMPARE(Window().txtName->text().toStdString(), w->state.Document.Title);
        QVERIFY(!w->state.Document.PortalChanged);
        QVERIFY(RecentMenu().isEmpty());
        QVERIFY(!Window().fileRecentSep->isVisible());
        QVERIFY(Window().isMaximized());
        QVERIFY(Window().setSound->isChecked());
        QVERIFY(w->platform.soundsPlayed.empty());  // no ZEL22.WAV in this program folder

        // The opened maximized window keeps the normal bounds it was given.
        QCOMPARE(ShutDownAndReadSettings(), (Texts{"724", "[RECENT]", "", "", "", "", "", "[SETTINGS]", "SOUND=ON", "",
                                                   "[WINDOW]", " 6615 ", " 3930 ", " 2 ", " 0 ", " 0 ", ""}));
        QCOMPARE(w->platform.helpClosed, 1);
    }

    void startupPlacesTheWindowWithinTheScreen() {
        w->WriteDataFile("kiv.ini", SettingsFile("", "SOUND=ON", " 100 \r\n 5000 \r\n 0 \r\n 10 \r\n-500 \r\n"));
        Start();
        QCOMPARE(w->state.Placement, (WindowPlacement{6615, 5000, 0, 10, 0}));
        QVERIFY(!Window().isMaximized());
        // The stored bounds are the outer window's, frame included.
        QTRY_COMPARE(Window().windowHandle()->frameGeometry().width(), TwipsToPixels(6615, Window().logicalDpiX()));

        Window().resize(TwipsToPixels(9000, Window().logicalDpiX()), TwipsToPixels(6000, Window().logicalDpiY()));
        const QRect outer = Window().windowHandle()->frameGeometry();
        QVERIFY(outer.width() > Window().width());
        const auto asStored = [](int pixels, double dpi) {
            return " " + std::to_string(PixelsToTwips(pixels, dpi)) + " ";
        };
        const Texts settings = ShutDownAndReadSettings();
        QCOMPARE(settings[11], asStored(outer.width(), Window().logicalDpiX()));
        QCOMPARE(settings[12], asStored(outer.height(), Window().logicalDpiY()));
        QCOMPARE(settings[13], std::string(" 0 "));
    }

    void startupTakesOverAVersion101SettingsFile() {
        w->WriteDataFile("kiv.ini", ReadBytes(Fixture("settings/version-101-portal.ini")));
        WriteBytes(w->app / "ZEL22.WAV", "RIFF");
        Start();
        QCOMPARE(Window().txtName->text(), QString("Old portal, kept"));
        QVERIFY(w->state.Document.PortalChanged);
        QVERIFY(!Window().setSound->isChecked());
        QVERIFY(fs::exists(w->DataFolder() + "portal.kiv"));
        QTest::qWait(50);  // painted: the sound would have played by now
        QVERIFY(w->platform.soundsPlayed.empty());

        w->notices.QueueAnswer(false);
        const Texts settings = ShutDownAndReadSettings();
        QCOMPARE(w->notices.Texts(Kind::Question), Texts{"Save your changes?"});
        QCOMPARE(settings[0], std::string("724"));
        QCOMPARE(settings[8], std::string("SOUND=OFF"));
    }

    // lumora-portal FILE.kiv: the file is opened as Open does, in place of the default portal,
    // which is not even looked for (on a first start it does not exist yet).
    void startupEditsTheFileGivenOnTheCommandLine() {
        const std::string given = PortalNamed("given.kiv", "Given portal");
        Window().Startup(given);
        QCOMPARE(Window().CurrentFile(), given);
        QCOMPARE(Window().txtName->text(), QString("Given portal"));
        QCOMPARE(Window().windowTitle(), Caption("given.kiv"));
        QCOMPARE(RecentMenu(), QStringList{QString::fromStdString("&1 " + given)});
        QVERIFY(!w->state.Document.PortalChanged);
        QVERIFY(w->notices.Texts(Kind::Warning).empty());
    }

    void aFileGivenThatCannotBeReadLeavesTheDefaultPortal() {
        w->WriteDataFile("portal.kiv", ReadBytes(Fixture("portal/rich-portal-utf8.kiv")));
        const std::string bad = w->app.Folder() + "bad.kiv";
        WriteBytes(bad, ReadBytes(Fixture("portal/lower-case-section.kiv")));
        Window().Startup(bad);
        QCOMPARE(w->notices.Texts(Kind::Warning),
                 Texts{"Error reading portal file:\r\n" + bad + "\r\nUnknown section: [title]"});
        QCOMPARE(Window().CurrentFile(), w->DataFolder() + "portal.kiv");
        QCOMPARE(Window().txtName->text(), QString("Caf\u00e9 Portal \u2192 Start"));
        QCOMPARE(Window().windowTitle(), Caption("Portal.kiv"));
        QVERIFY(!w->state.Document.PortalChanged);
    }

    // lumora-portal new.kiv: a new portal, without a word, that Ctrl+S writes there.
    void aFileGivenThatDoesNotExistIsANewPortalSavedThere() {
        w->WriteDataFile("portal.kiv", ReadBytes(Fixture("portal/rich-portal-utf8.kiv")));
        const std::string given = w->app.Folder() + "new.kiv";
        Window().Startup(given);
        Window().show();
        QApplication::setActiveWindow(&Window());
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
        QVERIFY(w->notices.messages.empty());
        QCOMPARE(Window().CurrentFile(), given);
        QCOMPARE(Window().windowTitle(), Caption("new.kiv"));
        QVERIFY(!w->state.Document.PortalChanged);

        QTest::keyClick(Window().txtName, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w->notices.Texts(Kind::Info),
                 Texts{"Your Web portal has been saved as:\r\n" + w->app.Folder() + "new.htm"});
        QVERIFY(fs::exists(given));
    }

    // The desktop's keys for the file commands and help, shown in the menus; no key twice.
    void menusShowTheDesktopsKeys() {
        const std::pair<QAction*, const char*> keys[] = {
            {Window().fileNew, "Ctrl+N"},          {Window().fileOpen, "Ctrl+O"}, {Window().fileSave, "Ctrl+S"},
            {Window().fileSaveAs, "Ctrl+Shift+S"}, {Window().fileExit, "Ctrl+Q"}, {Window().helpContents, "F1"},
            {Window().viewPreview, "F5"},
        };
        for (const auto& [action, key] : keys) QCOMPARE(action->shortcut().toString(), QString(key));
        QList<QKeySequence> taken;
        for (const QAction* action : Window().findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(!taken.contains(key), qPrintable(key.toString()));
                taken << key;
            }
    }

    void startSoundPlaysWhenSwitchedOn() {
        WriteBytes(w->app / "ZEL22.WAV", "RIFF");
        Start();
        QTRY_COMPARE(w->platform.soundsPlayed, Texts{w->app.Folder() + "ZEL22.WAV"});  // once painted

        Window().setSound->trigger();
        QVERIFY(!Window().setSound->isChecked());
        Window().setSound->trigger();
        QVERIFY(Window().setSound->isChecked());
        QCOMPARE(w->notices.Texts(Kind::Info), (Texts{"Sound is now off.", "Sound is now on."}));
        QVERIFY(w->state.Document.PortalChanged);
        w->notices.QueueAnswer(false);
    }

    void saveWritesThePortalThePageAndTheBackup() {
        StartWithPortal();
        const std::string portal = w->DataFolder() + "portal.kiv";
        const std::string before = ReadBytes(portal);
        QTest::keyClicks(Window().txtName, " renamed");
        QVERIFY(w->state.Document.PortalChanged);
        QTest::mouseClick(Window().cmdSave, Qt::LeftButton);
        QCOMPARE(w->notices.Texts(Kind::Info),
                 Texts{"Your Web portal has been saved as:\r\n" + w->DataFolder() + "portal.htm"});
        QCOMPARE(w->state.Document.Title, Window().txtName->text().toStdString());
        QVERIFY(!w->state.Document.PortalChanged);
        QCOMPARE(ReadBytes(w->DataFolder() + "portal.bak"), before);
        QVERIFY(fs::exists(w->DataFolder() + "portal.htm"));
    }

    void failedSaveKeepsTheChangeAndTellsNoSuccess() {
        StartWithPortal();
        fs::remove(w->DataFolder() + "portal.kiv");
        fs::create_directory(w->DataFolder() + "portal.kiv");  // cannot be written
        Window().txtName->setText("Changed");
        Window().fileSave->trigger();
        QVERIFY(w->state.Document.PortalChanged);
        QVERIFY(w->notices.Texts(Kind::Info).empty());
        QVERIFY(!w->notices.Texts(Kind::Warning).empty());
        w->notices.QueueAnswer(false);
    }

    void saveAsOntoAnExistingFileAnsweredNo() {
        StartWithPortal();
        const std::string other = PortalNamed("other.kiv", "Other");
        const std::string otherBytes = ReadBytes(other);
        w->notices.QueueFile(other);
        w->notices.QueueAnswer(false);
        Window().fileSaveAs->trigger();
        QCOMPARE(ReadBytes(other), otherBytes);
        QCOMPARE(Window().windowTitle(), Caption("Portal.kiv"));

        Window().txtName->setText("Saved where it was");
        Window().cmdSave->click();
        QCOMPARE(ReadBytes(other), otherBytes);
        QCOMPARE(Window().CurrentFile(), w->DataFolder() + "portal.kiv");
        QVERIFY(ReadBytes(w->DataFolder() + "portal.kiv").find("Saved where it was") != std::string::npos);
    }

    void newThenCancelledSaveAsKeepsTheUntitledPortal() {
        StartWithPortal();
        w->notices.QueueFile(std::nullopt);
        Window().fileNew->trigger();
        QCOMPARE(w->notices.messages[0].text,
                 std::string("A new portal has been created.  Use File>Save As to name it."));
        QCOMPARE(w->notices.messages[1].kind, Kind::SaveDialog);
        QCOMPARE(w->notices.messages[1].initialName, w->DataFolder() + "Untitled.kiv");
        QCOMPARE(Window().CurrentFile(), w->DataFolder() + "Untitled.kiv");
        QCOMPARE(Window().windowTitle(), Caption("Untitled.kiv"));
        PortalDocument fresh;
        ResetToDefaults(fresh);
        QCOMPARE(Window().txtName->text().toStdString(), fresh.Title);
        QVERIFY(w->state.Document.PortalChanged);  // the title box took another title

        // Save asks for the name first; the name chosen shows in the title and the recent list.
        const std::string named = w->app.Folder() + "named.kiv";
        w->notices.QueueFile(named);
        Window().cmdSave->click();
        QCOMPARE(w->notices.messages.back().kind, Kind::SaveDialog);
        QVERIFY(!fs::exists(w->DataFolder() + "Untitled.kiv"));
        QVERIFY(!fs::exists(w->app / "Untitled.kiv"));
        QVERIFY(fs::exists(named));
        QCOMPARE(Window().windowTitle(), Caption("named.kiv"));
        QCOMPARE(RecentMenu().first(), QString::fromStdString("&1 " + named));
    }

    void openAsksAboutChangesAndTakesTheFile() {
        StartWithPortal();
        const std::string other = PortalNamed("other.kiv", "Other");
        Window().txtName->setText("Edited");
        w->notices.QueueAnswer(false);
        Open(other);
        QCOMPARE(w->notices.Texts(Kind::Question), Texts{"Save your changes?"});
        QCOMPARE(w->notices.messages[1].text, std::string("Open Web Portal"));
        QCOMPARE(w->notices.messages[1].filter, std::string("KIV files (*.kiv)|*.kiv"));
        QCOMPARE(Window().txtName->text(), QString("Other"));
        QCOMPARE(Window().windowTitle(), Caption("other.kiv"));
        QVERIFY(!w->state.Document.PortalChanged);
        QCOMPARE(RecentMenu().first(), QString::fromStdString("&1 " + other));
    }

    // Esc or the close button in "Save your changes?" stops New, Open, a recent file, Exit and
    // the window's close, and keeps the changed portal in the window.
    void cancellingTheSaveQuestionStopsTheCommandThatAsked() {
        StartWithPortal();
        const std::string other = PortalNamed("other.kiv", "Other");
        Open(other);
        const std::string otherBytes = ReadBytes(other);
        const std::string settings = w->DataFolder() + "kiv.ini";
        QVERIFY(!fs::exists(settings));
        Window().txtName->setText("Edited");
        const std::vector<std::pair<const char*, std::function<void()>>> commands{
            {"New", [&] { Window().fileNew->trigger(); }},
            {"Open", [&] { Window().fileOpen->trigger(); }},
            {"recent file", [&] { Window().fileRecent[1]->trigger(); }},
            {"Exit", [&] { Window().fileExit->trigger(); }},
            {"close", [&] { QVERIFY(!Window().close()); }},
        };
        for (const auto& [name, run] : commands) {
            w->notices.Clear();
            w->notices.QueueCancel();
            run();
            QVERIFY2(w->notices.AllAnswered(), name);
            QCOMPARE(w->notices.messages.size(), size_t(1));  // the question, no file dialog
            QVERIFY2(Window().isVisible() && Window().pic1->isVisible(), name);
            QCOMPARE(Window().CurrentFile(), other);
            QCOMPARE(Window().windowTitle(), Caption("other.kiv"));
            QCOMPARE(Window().txtName->text(), QString("Edited"));
            QVERIFY2(w->state.Document.PortalChanged, name);
        }
        QCOMPARE(ReadBytes(other), otherBytes);
        QVERIFY(!fs::exists(settings));  // shutdown never ran
        w->notices.QueueAnswer(false);   // at shutdown
    }

    void failedOpenLeavesThePreviousPortal() {
        StartWithPortal();
        Window().txtName->setText("Edited");
        const std::string title = w->state.Document.Title;
        w->notices.QueueAnswer(false);
        Open(Fixture("portal/lower-case-section.kiv").string());
        QCOMPARE(Window().txtName->text(), QString("Edited"));
        QCOMPARE(Window().windowTitle(), Caption("Portal.kiv"));
        QCOMPARE(Window().CurrentFile(), w->DataFolder() + "portal.kiv");
        QCOMPARE(w->state.Document.Title, title);
        QVERIFY(w->state.Document.PortalChanged);
        QCOMPARE(RecentMenu(), QStringList{QString::fromStdString("&1 " + w->DataFolder() + "portal.kiv")});
        w->notices.QueueAnswer(false);  // at shutdown
    }

    void recentMenuKeepsFourFilesNewestFirst() {
        const QString folder = QString::fromStdString(w->app.Folder());
        w->WriteDataFile("kiv.ini",
                         SettingsFile(w->app.Folder() + "old.kiv", "SOUND=ON", " 0 \r\n 0 \r\n 2 \r\n 0 \r\n 0 "));
        Start();  // the default portal is missing: the list is loaded, the menu shown only after an open
        QVERIFY(RecentMenu().isEmpty());
        std::vector<std::string> files;
        for (const char* name : {"a.kiv", "b.kiv", "c.kiv", "d.kiv", "e.kiv"}) files.push_back(PortalNamed(name, name));
        Open(files[0]);
        QCOMPARE(RecentMenu(), (QStringList{"&1 " + folder + "a.kiv", "&2 " + folder + "old.kiv"}));
        for (size_t i = 1; i < files.size(); ++i) Open(files[i]);
        QCOMPARE(RecentMenu(), (QStringList{"&1 " + folder + "e.kiv", "&2 " + folder + "d.kiv",
                                            "&3 " + folder + "c.kiv", "&4 " + folder + "b.kiv"}));
        QVERIFY(Window().fileRecentSep->isVisible());

        // The file being edited: a warning. Another entry: opened, and to the top.
        Window().fileRecent[0]->trigger();
        QCOMPARE(w->notices.Last(), std::string("You are already editing this file."));
        Window().fileRecent[3]->trigger();
        QCOMPARE(Window().CurrentFile(), files[1]);
        QCOMPARE(RecentMenu().first(), "&1 " + folder + "b.kiv");

        // The same name in other letter case is another file here; it comes to the top as given.
        const std::string upper = PortalNamed("C.KIV", "upper");
        Open(upper);
        QCOMPARE(RecentMenu(), (QStringList{"&1 " + folder + "C.KIV", "&2 " + folder + "b.kiv",
                                            "&3 " + folder + "e.kiv", "&4 " + folder + "d.kiv"}));
    }

    void recentEntryWithAnAmpersandOpensTheRightFile() {
        Start();
        const std::string odd = PortalNamed("Tom & Jerry.kiv", "Cartoons");
        const std::string plain = PortalNamed("plain.kiv", "Plain");
        Open(odd);
        Open(plain);
        Window().fileRecent[3]->trigger();
        QCOMPARE(Window().CurrentFile(), odd);
        QCOMPARE(Window().txtName->text(), QString("Cartoons"));
    }

    void logoShowsFrameZeroThenFiveFramesThenGoes() {
        Start();
        QVERIFY(Window().pic3->isVisible());
        QCOMPARE(Window().LogoFrame, int16_t(0));
        QCOMPARE(Window().Timer1->interval(), 1000);
        QVERIFY(Window().Timer1->isActive());
        for (int tick = 0; tick < 3; ++tick) Window().Timer1_Timer();
        QCOMPARE(Window().LogoFrame, int16_t(3));
        Window().Timer1_Timer();
        QCOMPARE(Window().Timer1->interval(), 100);
        QCOMPARE(Window().LogoFrame, int16_t(101));
        for (int frame = 1; frame <= 5; ++frame) {
            Window().Timer1_Timer();
            QCOMPARE(Window().pic3->pixmap().cacheKey(), Window().picZEL[size_t(frame)].cacheKey());
        }
        QVERIFY(Window().pic3->isVisible());
        Window().Timer1_Timer();
        QVERIFY(!Window().pic3->isVisible());
        QVERIFY(!Window().Timer1->isActive());
    }

    void panelIsCentredWithItsShadowAndLogoAbove() {
        Start();
        Window().showNormal();
        Window().resize(900, 700);
        QApplication::processEvents();
        const QWidget* area = Window().centralWidget();
        const QRect panel = Window().pic1->geometry();
        QVERIFY(qAbs(panel.center().x() - area->width() / 2) <= 1);
        QCOMPARE(panel.top(), (area->height() * 8 / 10 - panel.height()) / 2);
        const int offset = TwipsToPixels(50, Window().logicalDpiY());
        QCOMPARE(Window().pic2->geometry(), panel.translated(offset, offset));
        QCOMPARE(Window().pic3->x(), panel.left());
        QVERIFY(Window().pic3->geometry().bottom() < panel.top());
    }

    void startBrowserSavesOnlyAfterChanges() {
        StartWithPortal();
        Window().cmdSave->click();
        w->notices.Clear();
        Window().cmdGo->click();
        QVERIFY(w->notices.messages.empty());
        QCOMPARE(w->platform.started.size(), size_t(1));
        QCOMPARE(w->platform.started[0].second, w->DataFolder() + "portal.htm");

        Window().txtName->setText("Changed");
        Window().fileRun->trigger();
        QCOMPARE(w->notices.Texts(Kind::Info).size(), size_t(1));
        QCOMPARE(w->platform.started.size(), size_t(2));

        Window().helpWebHome->trigger();
        Window().helpWebFAQ->trigger();
        QCOMPARE(w->platform.started[2].second, std::string(web::ProductHomePage));
        QCOMPARE(w->platform.started[3].second, std::string(web::ProductFaqPage));
    }

    void copyPortalToDesktopAsksBeforeReplacing() {
        StartWithPortal();
        WriteBytes(w->desktop / "portal.htm", "mine");
        w->notices.QueueAnswer(false);
        Window().fileCopyPortal->trigger();
        QCOMPARE(w->notices.Texts(Kind::Question),
                 Texts{"A file named portal.htm is already on the Desktop.  Replace it?"});
        QCOMPARE(ReadBytes(w->desktop / "portal.htm"), std::string("mine"));
        w->notices.QueueAnswer(true);
        Window().fileCopyPortal->trigger();
        QCOMPARE(w->notices.Last(), std::string("The file portal.htm was copied to the Desktop."));
        QCOMPARE(ReadBytes(w->desktop / "portal.htm"), ReadBytes(w->DataFolder() + "portal.htm"));
    }

    void helpShowsTheMainWindowsTopic() {
        Start();
        Window().cmdHelp->click();
        Window().helpContents->trigger();
        QCOMPARE(w->platform.helpShown, (std::vector<int>{1000, 1000}));
    }

    void aboutBoxNamesProductVersionAndMaker() {
        Start();
        bool seen = false;
        testing::WhenModalOpens([&](QWidget* modal) {
            auto* about = qobject_cast<About*>(modal);
            QVERIFY(about);
            seen = true;
            QCOMPARE(about->windowTitle(), QString("About The Lumora Portal Generator"));
            QCOMPARE(about->lblAbout->text(), QString("ZEL's Lumora Portal Generator\nV1.05"));
            QCOMPARE(about->lblURL->text(), QString("ZEL Data Systems\n") + web::MakerSite);
            QCOMPARE(about->lblAbout->font().pointSizeF(), 13.5);
            QTest::keyClick(about, Qt::Key_Escape);
        });
        Window().helpAbout->trigger();
        QVERIFY(seen);
    }

    void editorButtonsOpenTheirDialogs() {
        Start();
        const std::pair<QPushButton*, const char*> buttons[] = {
            {Window().cmdEdit, "kiv::EditLay"},     {Window().cmdColor, "kiv::SetColor"},
            {Window().cmdQuick, "kiv::QuickFonts"}, {Window().cmdFooter, "kiv::EditFoot"},
            {Window().cmdCustom, "kiv::CustClr"},   {Window().cmdOptions, "kiv::Options"},
        };
        for (const auto& [button, dialogClass] : buttons) {
            QString opened;
            testing::WhenModalOpens([&](QWidget* modal) {
                opened = modal->metaObject()->className();
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            button->click();
            QCOMPARE(opened, QString(dialogClass));
        }
        QVERIFY(w->notices.Texts(Kind::Question).empty());  // nothing changed: Cancel asks nothing
        QVERIFY(!w->state.Document.PortalChanged);
    }

    // The library is read after the first paint; a command that comes first reads it itself.
    void importFromTheFileMenuAddsToTheLibrary() {
        Start();
        LibraryTables shipped;
        std::string detail;
        QVERIFY(LoadStartupLibrary(shipped, w->state.AppFolder, detail, w->notices));
        const int before = shipped.LibraryLinks.Count();
        testing::WhenModalOpens([&](QWidget* modal) {
            auto* import = qobject_cast<Import*>(modal);
            QVERIFY(import);
            import->Text1->setPlainText(QString::fromStdString(Fixture("library/sample-library.zel").string()));
            import->cmdImport->click();
        });
        Window().fileImport->trigger();
        QCOMPARE(w->state.Library.LibraryLinks.Count(), 2 * before);
        QVERIFY(w->notices.Last().rfind("The library has ", 0) == 0);
    }

    void theLibraryIsReadOnceTheWindowIsPainted() {
        Start();
        QVERIFY(w->state.Library.LibraryLinks.Count() == 0);
        QTRY_VERIFY(w->state.Library.LibraryLinks.Count() > 0);
        QVERIFY(!QApplication::windowIcon().isNull());
    }
};

}  // namespace kiv

QTEST_MAIN(kiv::Portal1Test)
#include "Portal1Test.moc"
