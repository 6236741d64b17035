/*
 * Tests the footer dialog EditFoot. It loads the footer text, link text and link URL from
 * `state.Document` into Text1, Text2 and Text3, and only Save writes them back and sets
 * `PortalChanged`. Text1 shows line breaks as "\n", while the document holds "\r\n". Default asks
 * a question through `RecordingNotices`, which replies with a queued answer, and fills only the
 * boxes. One test writes the portal file and reads it back to show that the stored footer
 * survives.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "DialogFixture.h"
#include "appearance/EditFoot.h"
#include "portal/PortalFile.h"
#include "portal/WebAddresses.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

using namespace kiv;
using kiv::testing::RecordingNotices;

namespace {
// The exact question Default asks; the recorded question text is compared against it word for
// word.
constexpr const char* ResetQuestion = "Change the footer to a link to ZEL's Web site?";
}

// `SetFooter` and `ExpectFooter` set or check all three footer fields together, so each test
// states the whole footer in one call.
class EditFootTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

    void SetFooter(const std::string& text, const std::string& linkText, const std::string& url) {
        state.Document.FooterText = text;
        state.Document.FooterLinkText = linkText;
        state.Document.FooterLinkUrl = url;
    }
    void ExpectFooter(const std::string& text, const std::string& linkText, const std::string& url) {
        QCOMPARE(state.Document.FooterText, text);
        QCOMPARE(state.Document.FooterLinkText, linkText);
        QCOMPARE(state.Document.FooterLinkUrl, url);
    }

private slots:
    void initTestCase() { kiv::testing::StartModalWatchdog(this); }
    void init() { Renew(); }

    // The stored "\r\n" appears as "\n" in the box. Save with no edit writes the "\r\n" form back
    // and still marks the portal changed.
    void okWithoutAnEditKeepsTheTextsAndMarksChanged() {
        SetFooter("Made by me\r\nin my spare time", "Home", "https://me.example/");
        EditFoot dialog(state, notices, platform);
        QCOMPARE(dialog.Text1->toPlainText(), QString("Made by me\nin my spare time"));
        QCOMPARE(dialog.Text2->text(), QString("Home"));
        QCOMPARE(dialog.Text3->text(), QString("https://me.example/"));
        dialog.cmdSave->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        ExpectFooter("Made by me\r\nin my spare time", "Home", "https://me.example/");
        QVERIFY(state.Document.PortalChanged);
    }

    // Save drops blank lines, including leading and trailing ones, keeps leading spaces and joins
    // the rest with "\r\n". The one-line fields turn each line break, "\n" or "\r\n", into a
    // single space.
    void okStoresWhatTheFileCanReadBack() {
        EditFoot dialog(state, notices, platform);
        dialog.Text1->setPlainText("\nfirst line\n\n\n  indented second\n");
        dialog.Text2->setText("two\nlines");
        dialog.Text3->setText("https://a.example/\r\npage");
        dialog.cmdSave->click();
        ExpectFooter("first line\r\n  indented second", "two lines", "https://a.example/ page");

        // The portal file carries the footer and everything after it back whole.
        state.Document.Links.Append({"News", "https://news.example/"});
        const kiv::testing::TempFolder folder;
        // `folder / "portal.kiv"` joins a file name onto the scratch folder; the write and the
        // read report to the same notices.
        QVERIFY(WritePortalFile(state.Document, folder / "portal.kiv", notices));
        PortalDocument readBack;
        QVERIFY(ReadPortalFile(readBack, folder / "portal.kiv", notices));
        // `SameContent` compares the document read back with the one written, including the link
        // appended after the footer.
        QVERIFY(readBack.SameContent(state.Document));
    }

    // Empty boxes are stored as empty strings, not refused, and still mark the portal changed.
    void emptyTextsAreAccepted() {
        EditFoot dialog(state, notices, platform);
        dialog.Text1->clear();
        dialog.Text2->clear();
        dialog.Text3->clear();
        dialog.cmdSave->click();
        ExpectFooter("", "", "");
        QVERIFY(state.Document.PortalChanged);
    }

    void resetFillsTheCreditLineOnlyIntoTheBoxes() {
        SetFooter("Mine", "Home", "https://me.example/");
        EditFoot dialog(state, notices, platform);
        // The answer is queued before the click, since the question is asked during it. A yes
        // fills the boxes with the credit line and the product site, while the document keeps
        // "Mine" until Save.
        notices.QueueAnswer(true);
        dialog.cmdDefault->click();
        QCOMPARE(notices.Texts(RecordingNotices::Kind::Question), std::vector<std::string>{ResetQuestion});
        QCOMPARE(dialog.Text1->toPlainText(), QString("This portal was created by the KIV from"));
        QCOMPARE(dialog.Text2->text(), QString("ZEL Data Systems"));
        QCOMPARE(dialog.Text3->text(), QString(web::ProductSite));
        ExpectFooter("Mine", "Home", "https://me.example/");

        dialog.cmdSave->click();
        ExpectFooter("This portal was created by the KIV from", "ZEL Data Systems", web::ProductSite);
    }

    // A no leaves the boxes as they were. A yes followed by Cancel leaves the document as it was,
    // `PortalChanged` false and the result Rejected.
    void resetAnsweredNoOrCancelledChangesNothing() {
        SetFooter("Mine", "Home", "https://me.example/");
        EditFoot dialog(state, notices, platform);
        notices.QueueAnswer(false);
        dialog.cmdDefault->click();
        QCOMPARE(dialog.Text1->toPlainText(), QString("Mine"));
        notices.QueueAnswer(true);
        dialog.cmdDefault->click();
        dialog.cmdCancel->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        ExpectFooter("Mine", "Home", "https://me.example/");
        QVERIFY(!state.Document.PortalChanged);
    }

    void helpShowsTheTopic() {
        EditFoot dialog(state, notices, platform);
        dialog.cmdHelp->click();
        QCOMPARE(platform.helpShown, std::vector<int>{1001});
    }
};

// The moc include is needed because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(EditFootTest)
#include "EditFootTest.moc"
