/*
 * Tests the Qt platform layer: help windows and who owns them, folders taken from XDG variables,
 * detached program starts, loading the sound module on demand, and screen size in twips. Each test
 * builds its own AppState and QtPlatform. Help windows are found by scanning every live widget, so
 * a test can see whether one exists, is reused or is gone.
 */
#include <QDialog>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

#include "app/HelpWindow.h"
#include "app/QtPlatform.h"
#include "session/AppState.h"
#include "support/LoadedLibraries.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

namespace kiv {

using testing::LoadedLibraries;
using testing::TempFolder;
using testing::WriteBytes;

namespace {

// Returns the first HelpWindow among all application widgets, or nullptr when there is none. A
// nullptr result is how the closing check works.
HelpWindow* OpenHelpWindow() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(widget)) return help;
    return nullptr;
}

}  // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::StartModalWatchdog(this); }

    void helpShowsTheTopicOrSaysItIsMissing() {
        TempFolder app;
        std::filesystem::create_directories(app / "help");
        WriteBytes(app / "help" / "1000.html", "<html><body><h1>The main window</h1></body></html>");
        AppState state;
        // HelpFilePath is a folder prefix ending in "/". Topic 1000 is read from that folder plus
        // "1000.html".
        state.HelpFilePath = app.Folder() + "help/";
        QtPlatform platform(state);

        platform.ShowHelp(1000);
        HelpWindow* help = OpenHelpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->Browser()->toPlainText().contains("The main window"));

        // A second topic reuses the same window. A topic with no file shows placeholder text
        // instead of failing.
        platform.ShowHelp(1043);
        QCOMPARE(OpenHelpWindow(), help);
        QVERIFY(help->Browser()->toPlainText().contains("This help topic is missing"));

        platform.CloseAllHelp();
        // allWidgets also lists hidden widgets, so this passes only if CloseAllHelp destroys the
        // window rather than hiding it.
        QVERIFY(!OpenHelpWindow());
    }

    void helpFromAModalDialogBelongsToIt() {
        AppState state;
        state.HelpFilePath = "/no/such/help/";
        QtPlatform platform(state);
        QDialog dialog;
        QWidget* owner = nullptr;
        // ShowHelp runs while the dialog is modal, and the help window must be parented to that
        // dialog. A missing help folder still opens a window.
        testing::WhenModalOpens([&](QWidget* modal) {
            platform.ShowHelp(15);
            owner = OpenHelpWindow() ? OpenHelpWindow()->parentWidget() : nullptr;
            static_cast<QDialog*>(modal)->reject();
        });
        // exec blocks until the handler rejects the dialog, so owner is set by the time of the
        // comparison.
        dialog.exec();
        QCOMPARE(owner, static_cast<QWidget*>(&dialog));
    }

    void foldersComeFromTheDesktopsSettings() {
        TempFolder home;
        // The variables are set before QtPlatform is built, so the folders come from this
        // temporary home.
        qputenv("HOME", QByteArray::fromStdString(home.Path().string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        AppState state;
        QtPlatform platform(state);
        QCOMPARE(platform.CommonDataFolder(), (home / "data").string());
        // DesktopFolder is empty while the folder does not exist. It is looked up again on each
        // call, so creating the folder changes the next result.
        QCOMPARE(platform.DesktopFolder(), std::string());  // no Desktop folder yet
        std::filesystem::create_directories(home / "Desktop");
        QCOMPARE(platform.DesktopFolder(), (home / "Desktop").string());
    }

    void startDetachedRunsTheProgramWithOneArgument() {
        TempFolder temp;
        AppState state;
        QtPlatform platform(state);
        std::string error;
        // The path holds ";" and spaces. If a file with exactly this name exists, the path reached
        // the program as one argument.
        const std::string marker = (temp / "started; rm -rf x").string();  // never seen by a shell
        QVERIFY(platform.StartDetached("/usr/bin/touch", marker, error));
        // QTRY_VERIFY polls, because the detached process may finish after StartDetached has
        // returned.
        QTRY_VERIFY(std::filesystem::exists(marker));
        // On failure, StartDetached returns false and fills error with a message.
        QVERIFY(!platform.StartDetached((temp / "no-such-program").string(), "x", error));
        QVERIFY(!error.empty());
    }

    void startSoundComesFromTheSoundModule() {
        AppState state;
        QtPlatform platform(state);
        // The sound module is not loaded until the first PlaySound.
        QVERIFY(!LoadedLibraries().contains("liblumora-portal-sound"));
        platform.PlaySound("/no/such/ZEL22.WAV");  // a missing file is silent
        // The module gets loaded even though the file is missing.
        QTRY_VERIFY(LoadedLibraries().contains("liblumora-portal-sound"));
        QVERIFY(LoadedLibraries().contains("libcanberra"));  // the desktop's event sound library plays it
    }

    void screenSizeIsInTwips() {
        AppState state;
        QtPlatform platform(state);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen->logicalDotsPerInch();
        // Twips are pixels × 1440 / dpi, rounded by adding 0.5 and truncating. For example, 1920
        // px at 96 dpi gives 28800.
        QCOMPARE(platform.ScreenSize().Width, int32_t(screen->size().width() * 1440 / dpi + 0.5));
        QCOMPARE(platform.ScreenSize().Height, int32_t(screen->size().height() * 1440 / dpi + 0.5));
    }
};

}  // namespace kiv

QTEST_MAIN(kiv::QtPlatformTest)
#include "QtPlatformTest.moc"
