/*
 * Tests EditItem, which edits the entry named by `state.EditItemCode`: the hundreds choose
 * buttons, links or text lines, and the rest the index, so 101 is `Buttons[1]`. Each test opens
 * the dialog shown but not modal and clicks its buttons. Only Save writes the text, URL, search
 * form or the site's icon into `state.Document` and marks `PortalChanged`. Cancel, Escape and
 * close set `EditItemCode` to -1 and store nothing. `RecordingNotices` records every message and
 * file dialog and replies with answers and files queued beforehand.
 */
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "html/LinkIcon.h"
#include "html/Palette.h"
#include "layout_editor/EditItem.h"
#include "portal/AddressSafety.h"
#include "portal/SearchAddress.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/FilledIcon.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

using namespace kiv;
using kiv::testing::FakePlatform;
using kiv::testing::RecordingNotices;
using Kind = RecordingNotices::Kind;

namespace {

// Adjacent string literals join at compile time; each fixture path is this folder plus a file
// name.
const std::string IconFixtures = KIV_FIXTURES_DIR "/icons/";
// The dialog scales this icon to an `IconSide` square, and the test then reads its centre pixel.
const QColor Orange(0xff, 0x80, 0x00);  // icon.png, 12 by 8 pixels

// Integer halves pick the centre pixel, so a 12 by 8 image is read at (6,4).
QColor MiddleOf(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }
// Decodes PNG bytes as they are held in `Document.Icons`.
QColor MiddleOf(const std::string& png) { return MiddleOf(QImage::fromData(QByteArray::fromStdString(png), "PNG")); }
// Takes the picture currently shown in `imgIcon` as an image, so its pixels can be read.
QImage Shown(const EditItem& dialog) { return dialog.imgIcon->pixmap().toImage(); }

// A monogram chip shows its hue's background at its left edge, beside the letters.
bool ShowsMonogram(const EditItem& dialog, const Link& link) {
    // Compares the left-edge middle pixel with the background of the hue `MonogramOf` gives this
    // link, which tells a monogram apart from a loaded icon.
    const Color background = MonogramColors(MonogramOf(link).Hue, false).Background;
    const QImage shown = Shown(dialog);
    return shown.pixelColor(0, shown.height() / 2) == QColor(background.Red, background.Green, background.Blue);
}

}  // namespace

// Keeps its own state, notices and platform and fills the document itself in `init`, instead of
// using `DialogFixture`.
class EditItemTest : public QObject {
    Q_OBJECT

    AppState state;
    RecordingNotices notices;
    FakePlatform platform;
    // Created in `init` and deleted in `cleanup`, so there is one watchdog per test.
    QTimer* watchdog = nullptr;

    // Opens the dialog on a code, shown but not modal, so the test clicks it directly.
    std::unique_ptr<EditItem> Open(int16_t code) {
        // The dialog takes its entry from `state` when it is constructed, so the code must be set
        // first.
        state.EditItemCode = code;
        auto dialog = std::make_unique<EditItem>(state, notices, platform);
        // Showing the dialog makes `isVisible` on its children meaningful; a child of a hidden
        // window is never visible.
        dialog->show();
        return dialog;
    }

private slots:
    // Gives every test one button, one link and one text line, reached by codes 101, 301 and 501;
    // codes 102, 302 and 502 then lie beyond their tables.
    void init() {
        state = AppState{};
        notices = RecordingNotices{};
        platform = FakePlatform{};
        state.Document.Buttons.Append({"Search", "cats", "<form>%%</form>"});
        state.Document.Links.Append({"News", "https://news.example/"});
        state.Document.AddTextLine("Weather");
        watchdog = kiv::testing::StartModalWatchdog(this);
    }
    // Deleting the timer stops it, so it cannot fire into the next test. `AllAnswered` then fails
    // the test if a queued answer or file was never used.
    void cleanup() {
        delete watchdog;
        QVERIFY(notices.AllAnswered());
    }

    // A button's second box is its default input, a link's second box is its URL, and a label has
    // none. Only a link shows Browse, and each kind has its own help topic.
    void showsEachKindOfEntry_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("urlHeading");  // empty: no URL box
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("browse");
        QTest::addColumn<int>("helpId");
        QTest::newRow("button") << 101 << "Edit A Button"
                                << "Button Description"
                                << "Search"
                                << "Default Input (normally blank)"
                                << "cats" << false << 1059;
        QTest::newRow("link") << 301 << "Edit A Link"
                              << "Link Description"
                              << "News"
                              << "URL"
                              << "https://news.example/" << true << 1042;
        QTest::newRow("label") << 501 << "Edit A Label"
                               << "Label"
                               << "Weather"
                               << ""
                               << "" << false << 1053;
    }
    void showsEachKindOfEntry() {
        QFETCH(int, code);
        auto dialog = Open(int16_t(code));
        // `QTEST` compares against the named column of the current row without a separate
        // `QFETCH`.
        QTEST(dialog->windowTitle(), "caption");
        QTEST(dialog->Label1->text(), "heading");
        QTEST(dialog->Text1->toPlainText(), "text");
        QFETCH(QString, urlHeading);
        QCOMPARE(dialog->txtURL->isVisible(), !urlHeading.isEmpty());
        QCOMPARE(dialog->lblURL->isVisible(), !urlHeading.isEmpty());
        if (!urlHeading.isEmpty()) {
            QCOMPARE(dialog->lblURL->text(), urlHeading);
            QTEST(dialog->txtURL->text(), "url");
        }
        QTEST(dialog->cmdBrowse->isVisible(), "browse");
        dialog->cmdHelp->click();
        QFETCH(int, helpId);
        QCOMPARE(platform.helpShown, std::vector<int>{helpId});
    }

    // Each line break, "\r\n" or "\n", becomes one space in the description and in the URL. Save
    // hides the dialog but keeps `EditItemCode` at 301.
    void okStoresOneLineTextsAndMarksThePortalChanged() {
        auto dialog = Open(301);
        dialog->Text1->setPlainText("Daily\r\nnews\nand more");
        dialog->txtURL->setText("https://a.example/\nb");
        dialog->cmdSave->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(state.Document.Links[1], (Link{"Daily news and more", "https://a.example/ b"}));
        QCOMPARE(state.EditItemCode, int16_t(301));
        QVERIFY(state.Document.PortalChanged);

        // Cleared before each further Save, so each one's marking is seen on its own.
        state.Document.PortalChanged = false;
        // Assigning a new `unique_ptr` destroys the previous dialog before the next one is used.
        dialog = Open(101);
        dialog->txtURL->setText("");
        dialog->cmdSave->click();
        QCOMPARE(state.Document.Buttons[1], (Button{"Search", "", "<form>%%</form>"}));

        state.Document.PortalChanged = false;
        dialog = Open(501);
        dialog->cmdSave->click();  // no change at all still marks the portal changed
        QCOMPARE(state.Document.TextLines[1], std::string("Weather"));
        QVERIFY(state.Document.PortalChanged);
        dialog = Open(501);
        dialog->Text1->setPlainText("");  // an empty label is allowed
        dialog->cmdSave->click();
        QCOMPARE(state.Document.TextLines[1], std::string(""));
    }

    // An empty text, spaces with a tab, and a lone newline all count as no description. Save then
    // warns and leaves the dialog open, and the document stays unchanged.
    void aLinkNeedsADescription() {
        auto dialog = Open(301);
        for (const char* empty : {"", "  \t", "\n"}) {
            dialog->Text1->setPlainText(empty);
            dialog->txtURL->setText("https://other.example/");
            dialog->cmdSave->click();
            QVERIFY(dialog->isVisible());
            QCOMPARE(notices.messages.back().kind, Kind::Warning);
            QCOMPARE(
                notices.Last(),
                std::string("Please type a description for this link.  A link without a description cannot be saved."));
        }
        QCOMPARE(state.Document.Links[1], (Link{"News", "https://news.example/"}));
        QVERIFY(!state.Document.PortalChanged);
        // Cancel after the refused saves still sets the code to -1.
        dialog->cmdCancel->click();
        QCOMPARE(state.EditItemCode, int16_t(-1));
    }

    // Kept, since the user may mean it, with one warning when the address is typed, not again
    // on every later OK.
    void aScriptAddressIsKeptWithAWarning() {
        // A `javascript:` address is stored as typed, with one `ScriptAddressTyped` warning.
        // Reopening and saving with the same address adds no second message, so the count stays at
        // 1.
        auto dialog = Open(301);
        dialog->txtURL->setText("javascript:alert(1)");
        dialog->cmdSave->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(state.Document.Links[1].Url, std::string("javascript:alert(1)"));
        QCOMPARE(notices.messages.size(), size_t(1));
        QCOMPARE(notices.messages.back().kind, Kind::Warning);
        QCOMPARE(notices.Last(), std::string(ScriptAddressTyped));
        dialog = Open(301);
        dialog->cmdSave->click();
        QCOMPARE(notices.messages.size(), size_t(1));
    }

    // Cancel, Escape and close each end the dialog with the code set to -1 and the document
    // untouched.
    void everyOtherWayOutStoresNothing() {
        auto dialog = Open(101);
        dialog->Text1->setPlainText("changed");
        dialog->cmdCancel->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(state.EditItemCode, int16_t(-1));

        dialog = Open(101);
        dialog->Text1->setPlainText("changed");
        // `QDialog` handles Escape by rejecting, so this follows the same path as Cancel.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(state.EditItemCode, int16_t(-1));

        dialog = Open(501);
        dialog->close();
        QCOMPARE(state.EditItemCode, int16_t(-1));
        QCOMPARE(state.Document.Buttons[1].Description, std::string("Search"));
        QVERIFY(!state.Document.PortalChanged);
    }

    void browseFillsTheURLOnlyWhenAFileIsChosen() {
        auto dialog = Open(301);
        // A cancelled file picker (`nullopt`) leaves the URL box as it was.
        notices.QueueFile(std::nullopt);
        dialog->cmdBrowse->click();
        QCOMPARE(dialog->txtURL->text(), QString("https://news.example/"));
        const auto& asked = notices.messages.back();
        QCOMPARE(asked.kind, Kind::OpenDialog);
        QCOMPARE(asked.text, std::string("Link To A Local File"));
        // The filter holds pipe-separated pairs of a description and its patterns.
        QCOMPARE(asked.filter, std::string("Web pages (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*"));
        QCOMPARE(asked.initialName, std::string());

        // The chosen path goes into the box unchanged, spaces included.
        notices.QueueFile("/home/me/page one.html");
        dialog->cmdBrowse->click();
        QCOMPARE(dialog->txtURL->text(), QString("/home/me/page one.html"));
    }

    // Codes that name no entry: 300 from a file's layout, or an index beyond its table.
    void aCodeThatNamesNothingGetsOnlyANotice_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("300") << 300;
        QTest::newRow("button beyond the table") << 102;
        QTest::newRow("link beyond the table") << 302;
        QTest::newRow("label beyond the table") << 502;
        QTest::newRow("new column") << 901;
    }
    // For these codes, `exec` returns Rejected without waiting for input. It shows one info
    // notice, sets the code to -1 and leaves the document's content unchanged.
    void aCodeThatNamesNothingGetsOnlyANotice() {
        QFETCH(int, code);
        state.EditItemCode = int16_t(code);
        // A copy is kept so `SameContent` can compare the document after the dialog ends.
        const PortalDocument before = state.Document;
        EditItem dialog(state, notices, platform);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(notices.Texts(Kind::Info), std::vector<std::string>{"Cannot edit this item"});
        QCOMPARE(state.EditItemCode, int16_t(-1));
        QVERIFY(state.Document.SameContent(before));
    }

    void runsModallyWithExec() {
        state.EditItemCode = 501;
        EditItem dialog(state, notices, platform);
        // The callback receives the modal widget while `exec` runs, types a label and saves, so
        // `exec` returns Accepted.
        kiv::testing::WhenModalOpens([](QWidget* modal) {
            auto* item = qobject_cast<EditItem*>(modal);
            // Inside the lambda, a failing `QVERIFY` returns only from the lambda, not from the
            // test slot.
            QVERIFY(item);
            item->Text1->setPlainText("Sunny");
            item->cmdSave->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(state.Document.TextLines[1], std::string("Sunny"));
        QCOMPARE(state.EditItemCode, int16_t(501));
    }
    void aButtonIsEditedAsItsSearchAddress() {
        // Only buttons show the address box. A form the dialog does not read as a search form
        // shows an empty address, and Save keeps its HTML unchanged.
        QVERIFY(!Open(301)->txtAddress->isVisible());
        // A form of a shape of its own shows no address and keeps its HTML.
        auto own = Open(101);
        QVERIFY(own->txtAddress->isVisible());
        QCOMPARE(own->txtAddress->text(), QString());
        own->cmdSave->click();
        QCOMPARE(state.Document.Buttons[1].FormHtml, std::string("<form>%%</form>"));

        // `ParseSearchAddress` writes any complaint into `message`; the dereference relies on this
        // address parsing.
        std::string message;
        const std::string address = "https://www.example.org/search?q=%s&lang=en";
        state.Document.Buttons[1].FormHtml = SearchFormHtml(*ParseSearchAddress(address, message));
        auto dialog = Open(101);
        QCOMPARE(dialog->txtAddress->text(), QString::fromStdString(address));
        // `%s` in the path rather than the query is refused with a message. The dialog stays open
        // and the form is kept.
        dialog->txtAddress->setText("https://www.example.org/search/%s");
        dialog->cmdSave->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(notices.Last(), std::string("The %s must stand in the query of the address, after the \"?\", as in "
                                             "https://www.example.org/search?q=%s."));
        QCOMPARE(state.Document.Buttons[1].FormHtml, SearchFormHtml(*ParseSearchAddress(address, message)));

        // Surrounding spaces are trimmed. Each other query parameter becomes a hidden input, and
        // the `%s` one becomes the text input with value `%%`. Reopening rebuilds the address from
        // the stored form.
        dialog->txtAddress->setText(" https://www.example.org/find?lang=de&query=%s ");
        dialog->cmdSave->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(state.Document.Buttons[1].FormHtml,
                 std::string("<form action=\"https://www.example.org/find\" method=\"get\">\r\n"
                             "<input type=\"hidden\" name=\"lang\" value=\"de\"><input type=\"text\" name=\"query\" "
                             "value=\"%%\" size=\"20\">\r\n<input type=\"submit\" value=\"Search\">\r\n</form>"));
        QCOMPARE(Open(101)->txtAddress->text(), QString("https://www.example.org/find?lang=de&query=%s"));
    }

    void aButtonWithoutAFormNeedsAnAddress() {
        state.Document.Buttons[1] = {"** new search", "", ""};
        auto dialog = Open(101);
        QCOMPARE(dialog->txtAddress->text(), QString("https://"));
        dialog->cmdSave->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(notices.Last().starts_with("A search address begins with http:// or https:// and a site"));
        QVERIFY(state.Document.Buttons[1].FormHtml.empty());
        dialog->Text1->setPlainText("Example");
        dialog->txtAddress->setText("https://www.example.org/?q=%s");
        dialog->cmdSave->click();
        QCOMPARE(state.Document.Buttons[1].Description, std::string("Example"));
        QVERIFY(SearchAddressOfForm(state.Document.Buttons[1].FormHtml));
    }

    // The icon belongs to the site: chosen for a link, or for a button's search address, it goes
    // to every entry of that site, once OK is pressed.
    void aChosenIconIsScaledAndStoredForTheSiteOnOk() {
        state.Document.Links.Append({"More news", "https://www.news.example/more"});
        auto dialog = Open(301);
        QVERIFY(ShowsMonogram(*dialog, {"News", "https://news.example/"}));
        QVERIFY(dialog->cmdChooseIcon->isEnabled());
        QVERIFY(!dialog->cmdRemoveIcon->isEnabled());
        QVERIFY(dialog->lblIconSite->text().contains("news.example: 1 other link or button"));

        notices.QueueFile(IconFixtures + "icon.png");
        dialog->cmdChooseIcon->click();
        const auto& asked = notices.messages.back();
        QCOMPARE(asked.kind, Kind::OpenDialog);
        QCOMPARE(asked.text, std::string("Choose An Icon"));
        QCOMPARE(MiddleOf(Shown(*dialog)), Orange);
        QVERIFY(dialog->cmdRemoveIcon->isEnabled());
        QVERIFY(state.Document.Icons.empty());  // not before OK

        dialog->cmdSave->click();
        QCOMPARE(state.Document.Icons.size(), size_t(1));
        const QImage stored =
            QImage::fromData(QByteArray::fromStdString(state.Document.Icons.at("news.example")), "PNG");
        QCOMPARE(stored.size(), QSize(IconSide, IconSide));
        QCOMPARE(MiddleOf(stored), Orange);
        QVERIFY(state.Document.PortalChanged);

        std::string message;
        state.Document.Buttons[1].FormHtml =
            SearchFormHtml(*ParseSearchAddress("https://find.example/s?q=%s", message));
        dialog = Open(101);
        QVERIFY(dialog->lblIconSite->text().contains("find.example"));
        notices.QueueFile(IconFixtures + "three-sizes.ico");
        dialog->cmdChooseIcon->click();
        dialog->cmdSave->click();
        QCOMPARE(MiddleOf(state.Document.Icons.at("find.example")), QColor(Qt::blue));  // the largest of the three
    }

    void removeAndCancelWaitForTheDialogsEnd() {
        // Cancel after choosing keeps the stored red icon. Remove shows the monogram at once, but
        // the entry stays in `Icons` until Save erases it.
        const std::string red = kiv::testing::FilledIconPng(Qt::red);
        state.Document.Icons["news.example"] = red;
        auto dialog = Open(301);
        QCOMPARE(MiddleOf(Shown(*dialog)), QColor(Qt::red));
        notices.QueueFile(IconFixtures + "icon.png");
        dialog->cmdChooseIcon->click();
        dialog->cmdCancel->click();
        QCOMPARE(state.Document.Icons.at("news.example"), red);
        QVERIFY(!state.Document.PortalChanged);

        dialog = Open(301);
        dialog->cmdRemoveIcon->click();
        QVERIFY(ShowsMonogram(*dialog, {"News", "https://news.example/"}));
        QVERIFY(!dialog->cmdRemoveIcon->isEnabled());
        QCOMPARE(state.Document.Icons.count("news.example"), size_t(1));
        dialog->cmdSave->click();
        QVERIFY(state.Document.Icons.empty());
    }

    // Every refused file gives a warning that names its path and a phrase saying why.
    void aFileThatIsNoUsableIconChangesNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        QTest::newRow("not a picture") << "not-an-image.html"
                                       << "not a picture the editor can read";
        QTest::newRow("damaged") << "truncated.png"
                                 << "damaged";
        QTest::newRow("too many pixels") << "huge-dimensions.png"
                                         << "100000×100000 pixels";
        QTest::newRow("SVG") << "script.svg"
                             << "SVG drawing";
        QTest::newRow("too many bytes") << ""
                                        << "KB at most";
        QTest::newRow("missing") << "no-such-file.png"
                                 << "Cannot use";
    }
    void aFileThatIsNoUsableIconChangesNothing() {
        QFETCH(QString, file);
        QFETCH(QString, says);
        kiv::testing::TempFolder folder;
        std::string path = IconFixtures + file.toStdString();
        // An empty name means a large file is built here: a real icon.png followed by 1100 KiB of
        // zero bytes, which passes as a PNG at the start but is too large.
        if (file.isEmpty()) {
            path = (folder / "big.png").string();
            kiv::testing::WriteBytes(
                path, kiv::testing::ReadBytes(IconFixtures + "icon.png") + std::string(1100 * 1024, '\0'));
        }
        const std::string red = kiv::testing::FilledIconPng(Qt::red);
        state.Document.Icons["news.example"] = red;
        auto dialog = Open(301);
        notices.QueueFile(path);
        dialog->cmdChooseIcon->click();
        const auto& said = notices.messages.back();
        QCOMPARE(said.kind, Kind::Warning);
        // `QVERIFY2` prints the warning text if the check fails.
        QVERIFY2(said.text.find(path) != std::string::npos, said.text.c_str());
        QVERIFY2(QString::fromStdString(said.text).contains(says), said.text.c_str());
        // The refused file changes neither the shown icon nor, after Save, the stored icons.
        QCOMPARE(MiddleOf(Shown(*dialog)), QColor(Qt::red));
        dialog->cmdSave->click();
        QCOMPARE(state.Document.Icons, (IconMap{{"news.example", red}}));
    }

    // A label hides both the icon picture and the choose button.
    void aLabelHasNoIcon() {
        auto dialog = Open(501);
        QVERIFY(!dialog->cmdChooseIcon->isVisible());
        QVERIFY(!dialog->imgIcon->isVisible());
    }
};

// The moc include is needed because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(EditItemTest)
#include "EditItemTest.moc"
