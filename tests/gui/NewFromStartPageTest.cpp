// File > New From Start Page: another dashboard's configuration becomes a portal on the modern
// page, through the group dialog New From Bookmarks also uses, and the messages tell what the
// file held that the portal did not take.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/Portal1.h"
#include "import_export/BookmarkFolders.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {

using testing::FakePlatform;
using testing::Fixture;
using testing::RecordingNotices;
using testing::TempFolder;
using Kind = RecordingNotices::Kind;

class NewFromStartPageTest : public QObject {
    Q_OBJECT

    FakePlatform platform;
    TempFolder app;
    AppState state;
    RecordingNotices notices;

    std::vector<std::string> LinkTexts() const {
        std::vector<std::string> texts;
        for (int i = 1; i <= state.Document.Links.Count(); ++i) texts.push_back(state.Document.Links[i].Description);
        return texts;
    }

private slots:
    void init() {
        platform = FakePlatform{};
        state = AppState{};
        state.AppFolder = app.Folder();
        notices = RecordingNotices{};
        // The placeholders of the Homepage fixture stay unfilled whatever the test's environment.
        qunsetenv("HOMEPAGE_VAR_FILMS_URL");
        qunsetenv("HOMEPAGE_VAR_NOT_SET");
        testing::StartModalWatchdog(this);
    }

    // Homepage's services and bookmarks in the order of its settings' layout; an unticked group
    // stays out, placeholder links are named in the message, and the portal is on the modern page.
    void theTickedGroupsBecomeAModernPortalAndTheLeftOutLinksAreTold() {
        Portal1 window(state, notices, platform);
        notices.QueueFile(Fixture("startpages/homepage/services.yaml").string());
        notices.QueueFile(std::nullopt);  // Save As cancelled
        QStringList groups;
        testing::WhenModalOpens([&groups](QWidget* modal) {
            auto* dialog = qobject_cast<BookmarkFolders*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("New From Start Page"));
            QCOMPARE(dialog->treFolders->headerItem()->text(0), QString("Group"));
            for (QTreeWidgetItemIterator it(dialog->treFolders); *it; ++it)
                groups << (*it)->text(0) + " " + (*it)->text(1);
            dialog->ItemOf("Social")->setCheckState(0, Qt::Unchecked);
            QVERIFY(dialog->lblRoom->text().startsWith("Room left in the portal: 195 links"));
            dialog->cmdOK->click();
        });
        window.fileNewFromStartPage->trigger();
        // Homepage's services come before its bookmarks, where the layout does not place them.
        QCOMPARE(groups, (QStringList{"Developer 1", "Media 1", "Infrastructure 1", "Storage 1", "Social 1"}));
        QCOMPARE(notices.messages.at(0).kind, Kind::OpenDialog);
        QCOMPARE(notices.messages.at(0).text, std::string("New From Start Page"));
        QCOMPARE(notices.messages.at(0).filter,
                 std::string("Start pages (*.yml *.yaml *.json *.html *.htm)|*.yml;*.yaml;*.json;*.html;*.htm|"
                             "All Files (*.*)|*.*"));
        QCOMPARE(notices.messages.at(1).kind, Kind::Info);
        QCOMPARE(notices.messages.at(1).text,
                 std::string("Left out 2 links whose address needs variables the environment does not define: "
                             "HOMEPAGE_VAR_FILMS_URL, HOMEPAGE_VAR_NOT_SET."));
        QCOMPARE(notices.messages.at(2).text,
                 std::string("A new portal has been created.  Use File>Save As to name it."));
        QCOMPARE(notices.messages.at(3).kind, Kind::SaveDialog);
        QCOMPARE(LinkTexts(), (std::vector<std::string>{"Code", "Music", "Router", "Disk One"}));
        QCOMPARE(state.Document.TextLines.Count(), 4);
        QCOMPARE(state.Document.TextLines[1], std::string("Developer"));
        QCOMPARE(state.Document.TextLines[4], std::string("Infrastructure / Storage"));
        QVERIFY(state.Document.ModernPage);
        QVERIFY(state.Document.PortalChanged);
        QVERIFY(window.Session().Untitled());
        QVERIFY(notices.AllAnswered());
    }

    // Links that are no web address are counted; keys and other settings of the file never reach
    // the portal.
    void linksThatAreNoWebAddressesAreCountedAndNothingElseComesIn() {
        Portal1 window(state, notices, platform);
        notices.QueueFile(Fixture("startpages/homer.yml").string());
        notices.QueueFile(std::nullopt);
        testing::WhenModalOpens([](QWidget* modal) { qobject_cast<BookmarkFolders*>(modal)->cmdOK->click(); });
        window.fileNewFromStartPage->trigger();
        QCOMPARE(notices.messages.at(1).text, std::string("Left out 1 link that is not a web or file address."));
        QCOMPARE(LinkTexts(),
                 (std::vector<std::string>{"Films", "Music", "Router", "Router"}));  // as the file has them
        QCOMPARE(state.Document.TextLines[1], std::string("Media"));
        QCOMPARE(state.Document.Links[1].Url, std::string("https://films.example/"));
        for (int i = 1; i <= state.Document.Links.Count(); ++i)
            QVERIFY(state.Document.Links[i].Description.find("SECRET") == std::string::npos);
        // An icon's address is kept for Get Site Icons, not fetched.
        QVERIFY(state.Document.IconAddresses == (IconAddressMap{{"192.168.1.1", "https://router.example/logo.png"}}));
        QVERIFY(state.Document.ModernPage);
        state.Document.PortalChanged = false;
    }

    // The groups the full portal has no room for are counted.
    void groupsTheFullPortalHasNoRoomForAreCounted() {
        TempFolder folder;
        std::string config = "services:\n";
        for (const auto& [group, links] : {std::pair{"Full", 199}, {"More", 3}, {"Other", 2}}) {
            config += std::string("  - name: ") + group + "\n    items:\n";
            for (int i = 0; i < links; ++i)
                config += "      - {name: L" + std::to_string(i) + ", url: \"https://" + group + ".example/" +
                          std::to_string(i) + "\"}\n";
        }
        testing::WriteBytes(folder / "config.yml", config);
        Portal1 window(state, notices, platform);
        notices.QueueFile((folder / "config.yml").string());
        notices.QueueFile(std::nullopt);
        testing::WhenModalOpens([](QWidget* modal) {
            auto* dialog = qobject_cast<BookmarkFolders*>(modal);
            QCOMPARE(dialog->ItemOf("More")->checkState(0), Qt::Unchecked);
            QCOMPARE(dialog->ItemOf("Other")->checkState(0), Qt::Unchecked);
            dialog->cmdOK->click();
        });
        window.fileNewFromStartPage->trigger();
        QCOMPARE(notices.messages.at(1).text, std::string("The portal is full: left out 2 folders with 5 links."));
        QCOMPARE(state.Document.Links.Count(), 199);
        state.Document.PortalChanged = false;
    }

    // The question before the current portal is replaced is New From Bookmarks' own: Cancel keeps
    // everything and asks for no file. A file that cannot be read is reported and keeps the
    // portal, as does Cancel in the group dialog.
    void cancelAndBadFilesKeepTheCurrentPortal() {
        Portal1 window(state, notices, platform);
        state.Document.Title = "Mine";
        state.Document.Links.Append({"Kept", "https://kept.example/"});
        state.Document.PortalChanged = true;
        notices.QueueCancel();  // "Save your changes?"
        window.fileNewFromStartPage->trigger();
        QCOMPARE(notices.messages.size(), size_t(1));
        QCOMPARE(notices.messages.at(0).text, std::string("Save your changes?"));

        for (const char* file :
             {"startpages/broken.yml", "startpages/not-a-startpage.yml", "startpages/no-links.yml"}) {
            notices.Clear();
            notices.QueueAnswer(false);
            notices.QueueFile(Fixture(file).string());
            window.fileNewFromStartPage->trigger();
            QVERIFY2(notices.Last().starts_with("Error importing file:"), file);
            QCOMPARE(state.Document.Links.Count(), 1);
        }
        notices.Clear();
        notices.QueueAnswer(false);
        notices.QueueFile(Fixture("startpages/dashy.yml").string());
        testing::WhenModalOpens([](QWidget* modal) { qobject_cast<BookmarkFolders*>(modal)->cmdCancel->click(); });
        window.fileNewFromStartPage->trigger();
        QCOMPARE(state.Document.Title, std::string("Mine"));
        QCOMPARE(state.Document.Links.Count(), 1);
        QVERIFY(notices.AllAnswered());
        state.Document.PortalChanged = false;
    }
};

}  // namespace kiv

QTEST_MAIN(kiv::NewFromStartPageTest)
#include "NewFromStartPageTest.moc"
