/*
 * Checks that GuardedApplication catches exceptions thrown from slots and timers, reports each as
 * an error notice under a fixed heading, clears a leftover wait cursor and lets the program go on.
 * main builds the RecordingNotices and the application before the test object, and the test holds
 * those notices by reference, so every report the application makes lands where the tests read it.
 * The last test repeats this inside the main window, using a platform whose browser lookup throws,
 * and checks that the window and the saved portal survive.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GuardedApplication.h"
#include "app/Portal1.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

namespace fs = std::filesystem;
using testing::RecordingNotices;
using Kind = RecordingNotices::Kind;
using Texts = std::vector<std::string>;

namespace {

// Each report is this heading plus the exception's message, "std::bad_alloc" for that exception,
// or "unknown error" for a throw of a non-exception value.
const std::string Heading = "An unexpected error stopped the last command:\r\n";

// A desktop whose browser look-up runs out of memory.
class BrowserOutOfMemory : public testing::FakePlatform {
public:
    std::string FindBrowser() override { throw std::bad_alloc(); }
};

}  // namespace

// Runs under the editor's own application object (see main below), so events reach the
// widgets as they do in the program.
class GuardedApplicationTest : public QObject {
    Q_OBJECT

public:
    explicit GuardedApplicationTest(RecordingNotices& notices) : notices_(notices) {}

private slots:
    void initTestCase() { testing::StartModalWatchdog(this); }
    void init() { notices_.Clear(); }

    void anExceptionFromASlotIsReportedAndTheProgramGoesOn() {
        int thrown = 0;
        QPushButton button("Go");
        QObject::connect(&button, &QPushButton::clicked, [&thrown] {
            // The cursor is set before throwing; the check after each click shows the report
            // clears it even though the slot never restored it.
            QApplication::setOverrideCursor(Qt::WaitCursor);  // as a command that was busy
            // thrown counts clicks: the first three throw a runtime_error, a bad_alloc and an int,
            // and the fourth returns normally.
            switch (thrown++) {
            case 0: throw std::runtime_error("disk on fire");
            case 1: throw std::bad_alloc();
            case 2: throw 42;
            default: QApplication::restoreOverrideCursor();
            }
        });
        button.show();
        for (int click = 0; click < 4; ++click) {
            QTest::mouseClick(&button, Qt::LeftButton);
            QVERIFY(!QApplication::overrideCursor());
        }
        QCOMPARE(thrown, 4);  // the button still works after three failures
        QCOMPARE(notices_.Texts(Kind::Error),
                 (Texts{Heading + "disk on fire", Heading + "std::bad_alloc", Heading + "unknown error"}));
    }

    void anExceptionFromATimerIsReported() {
        QTimer::singleShot(0, [] { throw std::length_error("too long"); });
        // QTRY because the single-shot timer fires only once the event loop runs.
        QTRY_COMPARE(notices_.Texts(Kind::Error), Texts{Heading + "too long"});
    }

    // In the main window: the command stops, the window and the portal on disk stay.
    void aFailingCommandLeavesTheWindowAndThePortal() {
        testing::TempFolder app, xdg;
        AppState state;
        state.AppFolder = app.Folder();
        BrowserOutOfMemory platform;
        platform.dataFolder = xdg.Path().string();
        fs::copy_file(testing::Fixture("library/sample-library.zel"), app / "kivlib1.zel");
        const fs::path portal = xdg / "ZEL/KIV/portal.kiv";
        fs::create_directories(portal.parent_path());
        fs::copy_file(testing::Fixture("portal/rich-portal-utf8.kiv"), portal);

        Portal1 window(state, notices_, platform);
        window.Startup();
        window.show();
        // A first save puts the portal's bytes on disk, so the failing command can be shown to
        // leave them unchanged.
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        const std::string saved = testing::ReadBytes(portal);
        notices_.Clear();

        // Go asks the platform for a browser, which throws bad_alloc; one report must appear while
        // the window stays open.
        QTest::mouseClick(window.cmdGo, Qt::LeftButton);
        QCOMPARE(notices_.Texts(Kind::Error), Texts{Heading + "std::bad_alloc"});
        QVERIFY(window.isVisible());
        QCOMPARE(testing::ReadBytes(portal), saved);

        // After the failure editing still works: a new title is saved and the changed flag clears.
        window.txtName->setText("Still editing");
        QTest::mouseClick(window.cmdSave, Qt::LeftButton);
        QVERIFY(!state.Document.PortalChanged);
        QVERIFY(testing::ReadBytes(portal).find("Still editing") != std::string::npos);
        window.close();
    }

private:
    RecordingNotices& notices_;
};

}  // namespace kiv

int main(int argc, char* argv[]) {
    kiv::testing::RecordingNotices notices;
    // Built before the test object and alive for the whole run, so qExec runs under this
    // application object rather than one QTEST_MAIN would create.
    kiv::GuardedApplication application(argc, argv, notices);
    kiv::GuardedApplicationTest test(notices);
    return QTest::qExec(&test, argc, argv);
}

#include "GuardedApplicationTest.moc"
