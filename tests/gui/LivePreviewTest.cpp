#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "MainWindowWorld.h"
#include "app/Portal1.h"
#include "appearance/EditFoot.h"
#include "appearance/Options.h"
#include "appearance/SetColor.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "portal/PortalDocument.h"
#include "preview/LivePreview.h"
#include "preview/PageView.h"
#include "preview/PreviewWindow.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/LoadedLibraries.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::Fixture;
using testing::LoadedLibraries;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;

class LivePreviewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::MainWindowWorld> w;

    Portal1& Window() { return *w->window; }
    PreviewWindow* Preview() { return Window().Preview().Window(); }

    void Start() {
        Window().Startup();
        Window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    }
    void OpenPreview() {
        Window().viewPreview->trigger();
        QVERIFY(Preview() && Preview()->isVisible());
        QVERIFY2(Preview()->View(), qPrintable(Preview()->Message()));
    }

    // The page as the engine holds it; "" when it has not answered within a few seconds.
    QString EnginePage() {
        auto answer = std::make_shared<std::optional<QString>>();
        Preview()->View()->ReadPage([answer](const QString& html) { *answer = html; });
        (void)QTest::qWaitFor([answer] { return answer->has_value(); }, 5000);
        return answer->value_or(QString());
    }

    // The page as a fresh load of the text makes it, in a view of its own; "" when the engine
    // has not shown it within a few seconds.
    QString FreshLoad(const QString& html) {
        PreviewWindow fresh(w->platform, nullptr);
        fresh.ShowPage(html, QUrl::fromLocalFile("/portal.htm"));
        if (!QTest::qWaitFor([&fresh] { return fresh.Message().isEmpty(); }, 15000)) return QString();
        auto answer = std::make_shared<std::optional<QString>>();
        fresh.View()->ReadPage([answer](const QString& page) { *answer = page; });
        (void)QTest::qWaitFor([answer] { return answer->has_value(); }, 5000);
        return answer->value_or(QString());
    }

private slots:
    void init() {
        w = std::make_unique<testing::MainWindowWorld>();
        w->WriteDataFile("portal.kiv", ReadBytes(Fixture("portal/rich-portal-utf8.kiv")));
        w->NewWindow();
    }
    void cleanup() {
        w->notices.QueueAnswer(false);  // "Save your changes?" after a test that changed the portal
        Window().close();
        w->window.reset();
        w.reset();
    }

    // First, while nothing has loaded the engine in this process.
    void theEngineLoadsOnlyWhenThePreviewIsShown() {
        Start();
        QTest::qWait(100);  // painted, and whatever follows the first paint has run
        QVERIFY(!LoadedLibraries().contains("libQt6WebEngineCore"));
        QVERIFY(!LoadedLibraries().contains("lumora-portal-preview"));
        QVERIFY(!Preview());

        OpenPreview();
        QVERIFY(LoadedLibraries().contains("lumora-portal-preview"));
        QVERIFY(LoadedLibraries().contains("libQt6WebEngineCore"));
        QVERIFY(Window().viewPreview->isChecked());
        // Not an empty white page while the engine starts: words, until the page is there.
        QCOMPARE(Preview()->Message(), QString("Starting the preview…"));
        QTRY_COMPARE_WITH_TIMEOUT(Preview()->Message(), QString(), 15000);
        Window().viewPreview->trigger();
        QVERIFY(!Preview()->isVisible());
    }

    void everyChangeReachesThePage() {
        Start();
        OpenPreview();
        QTRY_VERIFY(EnginePage().contains("Caf\u00e9 Portal \u2192 Start"));

        // The title box as the user types, before any save.
        QTest::keyClicks(Window().txtName, " renamed");
        QTRY_VERIFY(EnginePage().contains("<title>Caf\u00e9 Portal \u2192 Start renamed</title>"));
        QVERIFY(!fs::exists(w->DataFolder() + "portal.htm"));  // nothing written for the preview

        // The footer dialog's working copy, then Cancel.
        bool draftShown = false;
        testing::WhenModalOpens([&](QWidget* modal) {
            auto* footer = qobject_cast<EditFoot*>(modal);
            QVERIFY(footer);
            footer->Text1->setPlainText("Footer not yet kept");
            QTRY_VERIFY((draftShown = EnginePage().contains("Footer not yet kept")));
            footer->cmdCancel->click();
        });
        Window().cmdFooter->click();
        QVERIFY(draftShown);
        QTRY_VERIFY(!EnginePage().contains("Footer not yet kept"));
        QVERIFY(EnginePage().contains("Made with care"));

        // Options: the working copy while open, kept with OK.
        testing::WhenModalOpens([&](QWidget* modal) {
            auto* options = qobject_cast<Options*>(modal);
            QVERIFY(options);
            options->optStyle[3]->click();
            QTRY_VERIFY(EnginePage().contains("a:hover { text-decoration: underline; }"));
            options->cmdSave->click();
        });
        Window().cmdOptions->click();
        QCOMPARE(w->state.Document.LinkStyle, int16_t(3));
        QTest::qWait(50);
        QVERIFY(EnginePage().contains("a:hover { text-decoration: underline; }"));

        // A colour scheme tried and cancelled leaves the page's colours as they were.
        const std::string pageBefore = Window().Preview().BuildPageText();
        testing::WhenModalOpens([&](QWidget* modal) {
            auto* colors = qobject_cast<SetColor*>(modal);
            QVERIFY(colors);
            colors->Command[0]->click();
            QTRY_VERIFY(Window().Preview().BuildPageText() != pageBefore);
            colors->cmdCancel->click();
        });
        Window().cmdColor->click();
        QCOMPARE(Window().Preview().BuildPageText(), pageBefore);
    }

    // A change is patched into the page shown, never loaded anew, and leaves the same page a
    // fresh load of the new page text makes: text, markup added and removed, rules in the head.
    void aPatchedPageIsThePageAFreshLoadMakes() {
        Start();
        OpenPreview();
        QTRY_COMPARE_WITH_TIMEOUT(Preview()->Message(), QString(), 15000);
        const Table<int32_t, MaxLayoutCodes> layout = w->state.Document.Layout;
        struct Case {
            const char* change;
            std::function<void(PortalDocument&)> make;
        };
        const Case cases[] = {
            {"the title", [](PortalDocument& doc) { doc.Title = "Caf\u00e9 Portal renamed"; }},
            {"the footer, with markup of its own",
             [](PortalDocument& doc) { doc.FooterText = "Two <b>words</b>\r\nand a <i>third</i> line"; }},
            {"the link style, a rule in the head", [](PortalDocument& doc) { doc.LinkStyle = 3; }},
            {"the layout cut to two entries",
             [](PortalDocument& doc) {
                 Table<int32_t, MaxLayoutCodes> cut;
                 for (int i = 1; i <= std::min<int>(2, doc.Layout.Count()); ++i) cut.Append(doc.Layout[i]);
                 doc.Layout = cut;
             }},
            {"the layout as it was", [&layout](PortalDocument& doc) { doc.Layout = layout; }},
        };
        for (const Case& c : cases) {
            c.make(w->state.Document);
            Window().txtName->setText(QString::fromStdString(w->state.Document.Title));
            Window().Preview().DocumentChanged();
            const QString fresh = FreshLoad(ToQt(Window().Preview().BuildPageText()));
            QVERIFY2(!fresh.isEmpty(), c.change);
            QTRY_COMPARE_WITH_TIMEOUT(EnginePage(), fresh, 10000);
        }
        QCOMPARE(Preview()->View()->Loads(), 1);
    }

    // A link, a form and a new window go to the user's browser through Start Browser's launcher;
    // the preview keeps the portal's page.
    void linksAndFormsOpenInTheBrowser() {
        Start();
        OpenPreview();
        struct Case {
            const char* markup;
            std::string opened;
        };
        const Case cases[] = {
            {"<a id=\"go\" href=\"https://example.org/link\">go</a>"
             "<script>setInterval(function() { document.getElementById('go').click(); }, 100);</script>",
             "https://example.org/link"},
            {"<form id=\"go\" action=\"https://example.org/search\"><input name=\"q\" value=\"kiv\"></form>"
             "<script>setInterval(function() { document.getElementById('go').submit(); }, 100);</script>",
             "https://example.org/search?q=kiv"},
            {"<a id=\"go\" target=\"_blank\" href=\"https://example.org/new\">go</a>"
             "<script>setInterval(function() { document.getElementById('go').click(); }, 100);</script>",
             "https://example.org/new"},
        };
        for (const Case& c : cases) {
            w->platform.started.clear();
            w->state.Document.FooterText = c.markup;
            Window().Preview().DocumentChanged();
            // The engine is slow on a loaded machine, and until the new page is in, the old one's
            // timer may still open its own address: wait for this case's address to reach the browser.
            const auto opened = std::make_pair(w->platform.browser, c.opened);
            QTRY_VERIFY2_WITH_TIMEOUT(std::ranges::find(w->platform.started, opened) != w->platform.started.end(),
                                      c.markup, 15000);
            QVERIFY(EnginePage().contains("Caf\u00e9 Portal"));  // still the portal's page
        }
        w->state.Document.FooterText = "quiet";
        Window().Preview().DocumentChanged();
        QTRY_VERIFY(EnginePage().contains("quiet"));
    }

    // Inside the preview F5 and Esc close it, as F5 opened it from the editor; F1 shows its help.
    void keysInsideThePreview() {
        Start();
        struct Case {
            Qt::Key key;
            bool staysOpen;
            std::vector<int> helpShown;
        };
        const Case cases[] = {
            {Qt::Key_F1, true, {help::Preview}}, {Qt::Key_F5, false, {}}, {Qt::Key_Escape, false, {}}};
        for (const Case& c : cases) {
            w->platform.helpShown.clear();
            if (!Preview() || !Preview()->isVisible()) OpenPreview();
            Preview()->activateWindow();  // as a click in it does; a tool window counts as active with its owner
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Preview()));
            QTest::keyClick(Preview()->chkPhone, c.key);
            QCOMPARE(Preview()->isVisible(), c.staysOpen);
            QCOMPARE(Window().viewPreview->isChecked(), c.staysOpen);
            QCOMPARE(w->platform.helpShown, c.helpShown);
        }
    }

    // A browser set to dark mode takes the page's rules for a dark preference and leaves those
    // for a light one; the text the engine gets says so outright.
    void darkShowsThePageAsABrowserInDarkMode() {
        struct Case {
            const char* name;
            QString page;
            QString expected;
        };
        const Case cases[] = {
            {"the page writer's dark rules", "@media (prefers-color-scheme: dark) {\nbody { color: #FFF; }\n}",
             "@media (min-width: 0px) {\nbody { color: #FFF; }\n}"},
            {"written by hand, joined with others",
             "@media screen and ( Prefers-Color-Scheme:DARK ) and (max-width: 600px) {}"
             "@media (prefers-color-scheme: light), print {}",
             "@media screen and (min-width: 0px) and (max-width: 600px) {}@media (max-width: -1px), print {}"},
            {"the browser's own parts", "<meta name=\"color-scheme\" content=\"light dark\">",
             "<meta name=\"color-scheme\" content=\"dark\">"},
            {"no preference at all", "<p>prefers-color-scheme: dark</p>", "<p>prefers-color-scheme: dark</p>"},
        };
        for (const Case& c : cases) QCOMPARE(AsInDarkMode(c.page), c.expected);

        w->WriteDataFile("portal.kiv", ReadBytes(Fixture("portal/modern-page.kiv")));
        Start();
        OpenPreview();
        QTRY_VERIFY(EnginePage().contains("@media (prefers-color-scheme: dark) {"));
        Preview()->chkDark->click();
        QTRY_VERIFY(EnginePage().contains("@media (min-width: 0px) {"));
        QVERIFY(EnginePage().contains("<meta name=\"color-scheme\" content=\"dark\">"));
        Preview()->chkDark->click();
        QTRY_VERIFY(EnginePage().contains("@media (prefers-color-scheme: dark) {"));
    }

    void switchesAndPlacementAreRemembered() {
        Start();
        OpenPreview();
        QTRY_COMPARE(Preview()->Message(), QString());  // the page shown, at the window's width
        Preview()->chkPhone->click();
        QCOMPARE(Preview()->View()->Widget()->width(), PreviewWindow::PhoneWidth);
        Preview()->chkDark->click();
        Window().close();
        const std::string remembered = ReadBytes(w->DataFolder() + "preview.ini");
        QVERIFY(remembered.find("OPEN=1\r\nPHONE=1\r\nDARK=1\r\n") != std::string::npos);
        const std::string settings = ReadBytes(w->DataFolder() + "kiv.ini");  // as it always was
        QVERIFY(settings.starts_with("724\r\n[RECENT]\r\n"));
        QVERIFY(settings.find("PREVIEW") == std::string::npos);

        w->NewWindow();
        Start();
        QTRY_VERIFY(Preview() && Preview()->isVisible());  // after the first paint
        QVERIFY(Preview()->IsPhone());
        QVERIFY(Preview()->IsDark());
        QVERIFY(Window().viewPreview->isChecked());
    }
};

}  // namespace kiv

QTEST_MAIN(kiv::LivePreviewTest)
#include "LivePreviewTest.moc"
