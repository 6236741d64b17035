/*
 * Runs the site-icon fetch dialog against local HTTP servers on separate loopback addresses, so
 * each link has its own host name both in the dialog's list and as the icon map's key.
 * DialogFixture supplies state, notices and platform; Renew resets them before each test and the
 * document's links are emptied. Each test adds links, builds the dialog (which starts fetching on
 * its own), waits until Finished reports true, then checks each site's line, the progress bar, the
 * Cancel button and which icons reached the document.
 */
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <chrono>
#include <cstdlib>

#include "DialogFixture.h"
#include "site_icons/GetSiteIcons.h"
#include "support/LoadedLibraries.h"
#include "support/LocalHttpServer.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

using namespace kiv;
using namespace std::chrono_literals;
using kiv::testing::Fixture;
using kiv::testing::LoadedLibraries;
using kiv::testing::LocalHttpServer;
using kiv::testing::ReadBytes;
using Reply = LocalHttpServer::Reply;

class GetSiteIconsTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

    void AddLink(const std::string& url) { state.Document.Links.Append({"Site", url}); }
    // A reply whose body is the fixture icon file, served at a site's /favicon.ico.
    static Reply Icon() { return Reply::Page(ReadBytes(Fixture("icons/icon.png"))); }

private slots:
    void initTestCase() {
        kiv::testing::StartModalWatchdog(this);
        setenv("no_proxy", "*", 1);  // a proxy named in the environment would carry the requests off the machine
    }
    void init() {
        Renew();
        // Emptied so the list lines match only the links each test adds, in order.
        state.Document.Links = {};
    }

    void theIconsComeIntoThePortalWhenTheFetchIsOver() {
        // Checked before the dialog exists: fetching must not load libcurl, and afterwards the
        // library named below must be loaded instead.
        QVERIFY(!LoadedLibraries().contains("libcurl"));
        LocalHttpServer withIcon("127.0.0.2");
        LocalHttpServer without("127.0.0.3");
        withIcon.Handle("/favicon.ico", Icon());
        AddLink(withIcon.Url("/a"));
        AddLink(without.Url("/b"));
        // An icon for a host with no link must survive the fetch, so two icons are expected
        // afterwards: this one and the fetched one.
        state.Document.Icons["127.0.0.4"] = "kept";

        GetSiteIcons dialog(state, notices, platform);
        // The fetch progresses only while the event loop runs; QTRY polls it for up to five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Finished(), 5000);
        QVERIFY(LoadedLibraries().contains("lumora-portal-net"));
        QCOMPARE(dialog.lstSites->count(), 2);
        QCOMPARE(dialog.lstSites->item(0)->text(), QString("127.0.0.2: done"));
        QCOMPARE(dialog.lstSites->item(1)->text(), QString("127.0.0.3: none found"));
        QCOMPARE(dialog.barProgress->value(), 2);
        QCOMPARE(dialog.cmdCancel->text(), QString("Close"));
        QCOMPARE(state.Document.Icons.size(), size_t(2));
        QVERIFY(state.Document.Icons.at("127.0.0.2").starts_with("\x89PNG"));
        QVERIFY(state.Document.PortalChanged);
        dialog.cmdCancel->click();
        // Once finished the button reads Close, yet clicking it still rejects the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // A site that refuses the connection gives a failure far wider than the window: it wraps,
    // nothing scrolls sideways, and the tooltip holds the whole line.
    void aLongLineWrapsInsteadOfScrollingSideways() {
        AddLink(LocalHttpServer("127.0.0.2").Url("/"));  // its port closes with it

        GetSiteIcons dialog(state, notices, platform);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Finished(), 5000);
        QListWidgetItem* line = dialog.lstSites->item(0);
        QVERIFY(line->text().startsWith("127.0.0.2: failed: "));
        QVERIFY(line->text().contains("refused"));
        QCOMPARE(line->toolTip(), line->text());
        // The premise: the text is wider than the viewport, so on a single line it would need
        // sideways scrolling.
        QVERIFY(dialog.fontMetrics().horizontalAdvance(line->text()) > dialog.lstSites->viewport()->width());
        // QTRY because the wrapped height is known only after layout; at least two font heights
        // means at least two lines.
        QTRY_VERIFY(dialog.lstSites->visualItemRect(line).height() >= 2 * dialog.fontMetrics().height());  // wrapped
        QVERIFY(dialog.lstSites->visualItemRect(line).right() <= dialog.lstSites->viewport()->width());
        QVERIFY(!dialog.lstSites->horizontalScrollBar()->isVisible());
    }

    void cancelKeepsTheIconsDoneBeforeIt() {
        LocalHttpServer quick("127.0.0.2");
        LocalHttpServer slow("127.0.0.3");
        quick.Handle("/favicon.ico", Icon());
        // Ten seconds is longer than the test ever waits, so the cancel always lands while this
        // request is still open.
        slow.Handle("/favicon.ico", Icon().After(10s));
        AddLink(quick.Url("/"));
        AddLink(slow.Url("/"));

        GetSiteIcons dialog(state, notices, platform);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.lstSites->item(0)->text(), QString("127.0.0.2: done"), 5000);
        dialog.cmdCancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.Finished(), 3000);
        QCOMPARE(dialog.lstSites->item(1)->text(), QString("127.0.0.3: cancelled"));
        // Only the icon fetched before cancelling remains; the cancelled site adds nothing.
        QCOMPARE(state.Document.Icons.size(), size_t(1));
        QVERIFY(state.Document.Icons.contains("127.0.0.2"));
    }
};

QTEST_MAIN(GetSiteIconsTest)
#include "GetSiteIconsTest.moc"
