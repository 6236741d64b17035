/*
 * Qt tests of the link-check dialog against a local HTTP server. Four links are checked in each
 * test: one that answers, one moved with a 301, one missing (404) and a mailto link. The tests
 * cover each link's state, its history and any new address, that edits wait for OK while Cancel
 * drops them, and how the history file ages a second failure into "dead". They also check that the
 * window stays responsive and that Stop ends a check, and that the library's links are checked
 * without edits offered. Each dialog gets a fixed clock, so history ages are reckoned from Now.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "DialogFixture.h"
#include "link_checks/CheckLinks.h"
#include "support/LoadedLibraries.h"
#include "support/LocalHttpServer.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

using namespace kiv;
using namespace std::chrono_literals;
using kiv::testing::LoadedLibraries;
using kiv::testing::LocalHttpServer;
using kiv::testing::ReadBytes;
using kiv::testing::TempFolder;
using kiv::testing::WriteBytes;
using Reply = LocalHttpServer::Reply;

class CheckLinksTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

    TempFolder data;
    LocalHttpServer site;
    // Every dialog is given this as its current time, so a history entry written relative to it
    // has a known age.
    static constexpr int64_t Now = 1'800'000'000;

    // Each link also gets a layout entry that refers to it by its number, which counts from 1
    // after the append.
    void AddLink(const std::string& description, const std::string& url) {
        state.Document.Links.Append({description, url});
        state.Document.Layout.Append(LinkCode(state.Document.Links.Count()));
    }
    // Cell and Select take the link's place counting from 0, while Document.Links counts from 1,
    // so Links[2] is the link at place 1. Going through RowOf keeps them on the right link after
    // the table is sorted.
    QString Cell(const CheckLinks& dialog, std::size_t link, int column) {
        return dialog.tblLinks->item(dialog.RowOf(link), column)->text();
    }
    void Select(CheckLinks& dialog, std::size_t link) { dialog.tblLinks->selectRow(dialog.RowOf(link)); }

private slots:
    // Runs once for the whole class, so the handlers serve every test. "/missing" has no handler,
    // and the server's 404 for it is the failure the tests expect.
    void initTestCase() {
        kiv::testing::StartModalWatchdog(this);
        setenv("no_proxy", "*", 1);  // a proxy named in the environment would carry the requests off the machine
        site.Handle("/ok", Reply::Page("here"));
        site.Handle("/old", Reply::Redirect(301, "/new"));
        site.Handle("/new", Reply::Page("here now"));
    }
    void init() {
        Renew();
        state.Document.Links = {};
        state.Document.Layout = {};
        // A fresh history file for each test, so no earlier failure ages a link.
        state.DataFolder = data.Path().string() + "/";
        std::filesystem::remove(data / LinkHistoryName);
        AddLink("Fine", site.Url("/ok"));
        AddLink("Moved", site.Url("/old"));
        AddLink("Missing", site.Url("/missing"));
        AddLink("Mail", "mailto:someone@example.org");
    }

    void eachLinkShowsItsStateAndItsEditsWaitForOk() {
        // The network module must load only when the dialog starts, not before.
        QVERIFY(!LoadedLibraries().contains("libcurl"));
        CheckLinks dialog(state, notices, platform, nullptr, CheckLinks::Source::Portal, [] { return Now; });
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Finished(), 5000);
        QVERIFY(LoadedLibraries().contains("lumora-portal-net"));
        // The progress counts the mailto link as well, even though it is never fetched.
        QCOMPARE(dialog.barProgress->value(), 4);
        QCOMPARE(Cell(dialog, 0, CheckLinks::StateColumn), QString("OK"));
        QCOMPARE(Cell(dialog, 1, CheckLinks::StateColumn), QString("moved for good (301)"));
        QCOMPARE(Cell(dialog, 1, CheckLinks::NewAddressColumn), QString::fromStdString(site.Url("/new")));
        QCOMPARE(Cell(dialog, 2, CheckLinks::StateColumn), QString("gone (404)"));
        // A link's first failure is both shown and written to the history file at once.
        QCOMPARE(Cell(dialog, 2, CheckLinks::HistoryColumn), QString("failed once"));
        QCOMPARE(Cell(dialog, 3, CheckLinks::StateColumn), QString("not checked"));
        QVERIFY(dialog.lblStatus->text().startsWith("4 links: 1 answered, 1 moved for good, 1 failed (0 dead)"));
        QVERIFY(ReadBytes(data / LinkHistoryName).find(site.Url("/missing")) != std::string::npos);

        // Sorted by state, the worst first, each row still speaks for its own link.
        dialog.tblLinks->sortItems(CheckLinks::StateColumn);
        // "Missing" sorts first as the worst state and "Fine" sorts last.
        QCOMPARE(dialog.RowOf(2), 0);
        QCOMPARE(dialog.RowOf(0), 3);
        Select(dialog, 0);
        // A link that answered has no new address to use.
        QVERIFY(!dialog.cmdUseNew->isEnabled());
        dialog.cmdOpen->click();
        QCOMPARE(platform.started.back().second, site.Url("/ok"));

        Select(dialog, 1);
        QVERIFY(dialog.cmdUseNew->isEnabled());
        dialog.cmdUseNew->click();
        QCOMPARE(Cell(dialog, 1, CheckLinks::AddressColumn), QString::fromStdString(site.Url("/new")));
        // Once the new address has been taken, the button has nothing left to offer.
        QVERIFY(!dialog.cmdUseNew->isEnabled());
        Select(dialog, 2);
        dialog.cmdRemove->click();
        QVERIFY(Cell(dialog, 2, CheckLinks::LinkColumn).endsWith("(removed from the layout)"));
        QVERIFY(!dialog.cmdRemove->isEnabled());
        QCOMPARE(state.Document.Links[2].Url, site.Url("/old"));  // nothing changed before OK
        QCOMPARE(state.Document.Layout.Count(), 4);

        // cmdSave is the OK button: only now do the held edits reach the document. The Moved link
        // gets "/new" and the Missing link's layout entry goes, taking the layout from 4 entries
        // to 3.
        dialog.cmdSave->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(state.Document.Links[2].Url, site.Url("/new"));
        QCOMPARE(state.Document.Layout.Count(), 3);
        QVERIFY(state.Document.PortalChanged);
        QVERIFY(notices.messages.empty());
    }

    // The history records the Missing link as failed two DeadAfterSeconds before Now. Today's
    // failure is then the second one, far enough apart to count as dead.
    void cancelDropsTheEditsAndASecondFailureADayLaterIsDead() {
        WriteBytes(data / LinkHistoryName, "KIVLINKS 1\r\n" + std::to_string(Now - 2 * DeadAfterSeconds) + "\t" +
                                               std::to_string(Now - 2 * DeadAfterSeconds) + "\t" +
                                               site.Url("/missing") + "\r\n");
        CheckLinks dialog(state, notices, platform, nullptr, CheckLinks::Source::Portal, [] { return Now; });
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Finished(), 5000);
        QCOMPARE(Cell(dialog, 2, CheckLinks::HistoryColumn), QString("dead"));
        // Marking dead links on the page is the user's choice, kept with the history at once.
        QVERIFY(!dialog.chkMark->isChecked());
        dialog.chkMark->click();
        // The MARKDEAD line follows the header straight away, before OK or Cancel.
        QVERIFY(ReadBytes(data / LinkHistoryName).starts_with("KIVLINKS 1\r\nMARKDEAD 1\r\n"));
        Select(dialog, 1);
        dialog.cmdUseNew->click();
        dialog.cmdCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(state.Document.Links[2].Url, site.Url("/old"));
        // Cancel also leaves the changed flag unset, even after Use New.
        QVERIFY(!state.Document.PortalChanged);
    }

    // The check runs beside the window: the window goes on painting and taking input, and Stop
    // ends the check at once with the rest not checked.
    void theWindowStaysResponsiveAndStopEndsTheCheck() {
        // Forty links, each answered only after 400 ms, keep the check busy long enough to measure
        // the window.
        LocalHttpServer slow;
        for (int i = 0; i < 40; ++i) {
            const std::string path = "/slow/" + std::to_string(i);
            slow.Handle(path, Reply::Page("late").After(400ms));
            AddLink("Slow", slow.Url(path));
        }
        CheckLinks dialog(state, notices, platform, nullptr, CheckLinks::Source::Portal, [] { return Now; });
        dialog.show();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longestGap = 0;
        QTimer tick;
        // A 10 ms timer that also repaints the table measures the longest gap between its ticks. A
        // busy event loop would show up as one long gap.
        connect(&tick, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
            dialog.tblLinks->viewport()->update();
        });
        tick.start(10);
        // The wait ends when at least half of the slow links are done, well before all of them.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.barProgress->value() >= 20, 5000);
        tick.stop();
        std::printf("longest pause of the window's event loop while checking: %lld ms\n",
                    static_cast<long long>(longestGap));
        QVERIFY2(longestGap < 250, QByteArray::number(longestGap));

        dialog.cmdStop->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Finished(), 2000);
        int notChecked = 0;
        // Places 4 to 43 are the slow links, after the four added by init. Stop must have left at
        // least one of them unchecked.
        for (std::size_t link = 4; link < 44; ++link)
            notChecked += Cell(dialog, link, CheckLinks::StateColumn) == "not checked";
        QVERIFY(notChecked > 0);
    }

    // In library mode only state.Library's links are checked, so the table has one row even though
    // the portal has four links, and the editing buttons are hidden.
    void theLibrarysLinksAreCheckedWithoutEditsOffered() {
        state.Library.LibraryLinks.Append({"Library page", site.Url("/ok"), "OTHER"});
        CheckLinks dialog(state, notices, platform, nullptr, CheckLinks::Source::Library, [] { return Now; });
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Finished(), 5000);
        QCOMPARE(dialog.tblLinks->rowCount(), 1);
        QCOMPARE(Cell(dialog, 0, CheckLinks::StateColumn), QString("OK"));
        QVERIFY(dialog.cmdUseNew->isHidden());
        QVERIFY(dialog.cmdRemove->isHidden());
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before each one.
QTEST_MAIN(CheckLinksTest)
#include "CheckLinksTest.moc"
