#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "session/PortalSession.h"
#include "support/FakePlatform.h"
#include "support/FileFaults.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::Fixture;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;
using Kind = RecordingNotices::Kind;
using Texts = std::vector<std::string>;

class PortalSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.AppFolder = app.Folder();
        platform.dataFolder = xdg.Path().string();
        platform.desktopFolder = desktop.Path().string();
        session.TitleBoxText = [this] { return titleBox; };
        state.DataFolder = DataFolder();
        fs::create_directories(DataFolder());
        ResetToDefaults(state.Document);
        session.CurrentFile = DataFolder() + "portal.kiv";
    }

    std::string DataFolder() const { return xdg.Folder() + "ZEL/KIV/"; }
    std::string SavedAs(const std::string& page) const { return "Your Web portal has been saved as:\r\n" + page; }

    TempFolder app, xdg, desktop;
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;
    PortalSession session{state, notices, platform};
    std::string titleBox = "My portal";
};

TEST_F(PortalSessionTest, SaveKeepsThePreviousFileAsTheOneBackup) {
    const std::string backup = DataFolder() + "portal.bak";
    WriteBytes(backup, "older backup");
    state.Document.PortalChanged = true;
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(ReadBytes(backup), "older backup");  // a first save makes no backup
    EXPECT_FALSE(state.Document.PortalChanged);
    EXPECT_EQ(state.Document.Title, "My portal");
    EXPECT_TRUE(fs::exists(DataFolder() + "portal.htm"));
    EXPECT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.Last(), SavedAs(DataFolder() + "portal.htm"));

    const std::string first = ReadBytes(session.CurrentFile);
    titleBox = "Renamed";
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(ReadBytes(backup), first);
    EXPECT_NE(ReadBytes(session.CurrentFile), first);

    // Saving another portal replaces the backup with that portal's previous version.
    const std::string other = app.Folder() + "other.kiv";
    WriteBytes(other, "725\r\n");
    ASSERT_TRUE(session.SavePortalFiles(other).Succeeded());
    EXPECT_EQ(ReadBytes(backup), "725\r\n");
}

TEST_F(PortalSessionTest, FailedSaveReportsNoSuccessAndKeepsTheChange) {
    // Neither file can be written in a folder that does not exist; the page cannot be written
    // over a folder, and then the portal is not written either. No file changes.
    fs::create_directories(app / "page.htm");
    WriteBytes(app / "page.kiv", "old portal");
    const std::string backup = DataFolder() + "portal.bak";
    WriteBytes(backup, "old backup");
    const std::pair<std::string, std::string> cases[] = {
        {app.Folder() + "no/such/folder/p.kiv", "Error writing portal\r\n" + app.Folder() + "no/such/folder/p.kiv"},
        {app.Folder() + "page.kiv", "Error writing HTML\r\n" + app.Folder() + "page.htm\r\nIs a directory"},
    };
    for (const auto& [path, report] : cases) {
        notices.Clear();
        session.CurrentFile = path;
        state.Document.PortalChanged = true;
        EXPECT_FALSE(session.Save()) << path;
        EXPECT_TRUE(state.Document.PortalChanged) << path;
        ASSERT_EQ(notices.Texts(Kind::Warning).size(), 1u) << path;
        EXPECT_EQ(notices.Last().rfind(report, 0), 0u) << notices.Last();
        EXPECT_TRUE(notices.Texts(Kind::Info).empty()) << path;
    }
    EXPECT_EQ(ReadBytes(app / "page.kiv"), "old portal");
    EXPECT_EQ(ReadBytes(backup), "old backup");
}

TEST_F(PortalSessionTest, APageThatCannotBeMadeStillLetsThePortalBeSaved) {
    WriteBytes(session.CurrentFile, "previous");
    WriteBytes(DataFolder() + "portal.htm", "old page");
    state.Document.Fonts[TitleFont].Size = 0;
    state.Document.PortalChanged = true;
    const SaveResult result = session.SavePortalFiles(session.CurrentFile);
    EXPECT_TRUE(result.PortalWritten);
    EXPECT_FALSE(result.PageWritten);
    EXPECT_TRUE(state.Document.PortalChanged);
    EXPECT_EQ(notices.Texts(Kind::Error), Texts{"Font size is 0"});
    EXPECT_EQ(ReadBytes(DataFolder() + "portal.bak"), "previous");
    EXPECT_EQ(ReadBytes(DataFolder() + "portal.htm"), "old page");
}

TEST_F(PortalSessionTest, APortalWhosePageIsItselfIsRefusedBeforeAnythingIsWritten) {
    const std::string portal = app.Folder() + "p.htm";
    WriteBytes(portal, "725\r\n");
    const std::string report = "Cannot keep a portal in this file:\r\n" + portal + "\r\nIts page (" + portal +
                               ") would be written over it. Choose a name ending in \".kiv\".";
    const std::string current = session.CurrentFile;
    const std::pair<const char*, std::function<bool()>> commands[] = {
        {"Save As",
         [&] {
             notices.QueueFile(portal);
             return session.SaveAs();
         }},
        {"Open and the recent list", [&] { return session.OpenPortal(portal); }},
        {"Save", [&] { return session.SavePortalFiles(portal).PortalWritten; }},
    };
    for (const auto& [name, run] : commands) {
        notices.Clear();
        EXPECT_FALSE(run()) << name;
        EXPECT_EQ(notices.Texts(Kind::Warning), Texts{report}) << name;
        EXPECT_EQ(ReadBytes(portal), "725\r\n") << name;
        EXPECT_EQ(session.CurrentFile, current) << name;
    }
    // A page that is a link to its portal is the same file under two names.
    WriteBytes(app / "linked.kiv", "725\r\n");
    fs::create_symlink(app / "linked.kiv", app / "linked.htm");
    EXPECT_FALSE(session.OpenPortal(app.Folder() + "linked.kiv"));
}

TEST_F(PortalSessionTest, SaveIfWantedAsksOnlyAboutChanges) {
    EXPECT_TRUE(session.SaveIfWanted());
    EXPECT_TRUE(notices.messages.empty());

    state.Document.PortalChanged = true;
    notices.QueueAnswer(false);
    EXPECT_TRUE(session.SaveIfWanted());
    EXPECT_EQ(notices.Texts(Kind::Question), Texts{"Save your changes?"});
    EXPECT_FALSE(fs::exists(session.CurrentFile));

    // Cancel (Esc, the close button) stops the caller and saves nothing.
    notices.QueueCancel();
    EXPECT_FALSE(session.SaveIfWanted());
    EXPECT_FALSE(fs::exists(session.CurrentFile));
    EXPECT_TRUE(state.Document.PortalChanged);

    // A wanted save that failed keeps the caller from throwing the changes away.
    session.CurrentFile = app.Folder() + "no/such/folder/p.kiv";
    notices.QueueAnswer(true);
    EXPECT_FALSE(session.SaveIfWanted());
}

TEST_F(PortalSessionTest, SaveAsOntoAnExistingFileAnsweredNoWritesNothing) {
    const std::string existing = app.Folder() + "existing.kiv";
    WriteBytes(existing, "keep me");
    const std::string before = session.CurrentFile;
    notices.QueueFile(existing);
    notices.QueueAnswer(false);
    EXPECT_FALSE(session.SaveAs());
    EXPECT_EQ(notices.messages[0].text, "Save Web Portal");
    EXPECT_EQ(notices.messages[0].filter, "KIV files (*.kiv)|*.kiv");
    EXPECT_EQ(notices.messages[0].initialName, before);
    EXPECT_EQ(notices.messages[1].text, existing + " already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(ReadBytes(existing), "keep me");
    EXPECT_EQ(session.CurrentFile, before);
    EXPECT_FALSE(fs::exists(before));

    notices.QueueFile(existing);
    notices.QueueAnswer(true);
    EXPECT_TRUE(session.SaveAs());
    EXPECT_EQ(session.CurrentFile, existing);
    EXPECT_NE(ReadBytes(existing), "keep me");
    EXPECT_EQ(ReadBytes(DataFolder() + "portal.bak"), "keep me");
    EXPECT_TRUE(notices.Texts(Kind::Info).empty());  // Save As tells nothing about the page
}

TEST_F(PortalSessionTest, SaveAsCancelledOrUnwritableKeepsTheCurrentFile) {
    const std::string before = session.CurrentFile;
    notices.QueueFile(std::nullopt);
    EXPECT_FALSE(session.SaveAs());
    notices.QueueFile(app.Folder() + "no/such/folder/p.kiv");
    EXPECT_FALSE(session.SaveAs());
    EXPECT_EQ(session.CurrentFile, before);
}

TEST_F(PortalSessionTest, FailedOpenLeavesThePortalAsItWas) {
    state.Document.Title = "Being edited";
    state.Document.Links.Append({"Kept", "https://kept.example/"});
    state.Document.PortalChanged = true;
    const PortalDocument before = state.Document;
    const std::string current = session.CurrentFile;

    EXPECT_FALSE(session.OpenPortal(Fixture("portal/lower-case-section.kiv").string()));
    EXPECT_TRUE(state.Document.SameContent(before));
    EXPECT_TRUE(state.Document.PortalChanged);
    EXPECT_EQ(state.Document.ErrorDetail, "Unknown section: [title]");  // kept for the next report
    EXPECT_EQ(session.CurrentFile, current);
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.Last().rfind("Error reading portal file:\r\n", 0), 0u);

    const std::string good = Fixture("portal/new-portal.kiv").string();
    EXPECT_TRUE(session.OpenPortal(good));
    EXPECT_EQ(session.CurrentFile, good);
    EXPECT_EQ(state.Document.Links.Count(), 0);
}

TEST_F(PortalSessionTest, StartBrowserSavesFirstOnlyWhenNeeded) {
    const std::string page = DataFolder() + "portal.htm";
    struct Case {
        bool changed, pageExists, saves;
    };
    for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{false, false, true}}) {
        fs::remove(page);
        if (c.pageExists) WriteBytes(page, "<html></html>");
        state.Document.PortalChanged = c.changed;
        notices.Clear();
        platform.started.clear();
        session.StartBrowser();
        EXPECT_EQ(notices.Texts(Kind::Info), c.saves ? Texts{SavedAs(page)} : Texts{}) << c.changed << c.pageExists;
        ASSERT_EQ(platform.started.size(), 1u);
        EXPECT_EQ(platform.started[0], std::make_pair(platform.browser, page));
    }

    // After a failed save the browser is not started on a page that is not this portal.
    session.CurrentFile = app.Folder() + "no/such/folder/p.kiv";
    platform.started.clear();
    session.StartBrowser();
    EXPECT_TRUE(platform.started.empty());
}

TEST_F(PortalSessionTest, WebPagesSaveOnlyWhenThePageIsMissing) {
    const std::string page = DataFolder() + "portal.htm";
    state.Document.PortalChanged = true;
    EXPECT_EQ(session.EnsureHtmlPage(), page);
    EXPECT_EQ(notices.Texts(Kind::Info), Texts{SavedAs(page)});
    state.Document.PortalChanged = true;
    EXPECT_EQ(session.EnsureHtmlPage(), page);
    EXPECT_EQ(notices.messages.size(), 1u);
    EXPECT_TRUE(state.Document.PortalChanged);

    session.OpenInBrowser(page, "https://www.zel.example/kiv/");
    ASSERT_EQ(platform.started.size(), 1u);
    EXPECT_EQ(platform.started[0].second, "https://www.zel.example/kiv/");
}

TEST_F(PortalSessionTest, BrowserProblemsAreReported) {
    platform.startSucceeds = false;
    session.OpenInBrowser("/p/portal.htm", "https://a.example/?q=1&r=2");
    EXPECT_EQ(notices.Last(),
              "Could not run this command:\r\n\"/usr/bin/xdg-open\" \"https://a.example/?q=1&r=2\"\r\n"
              "No such file or directory");
    platform.browser = "";
    session.OpenInBrowser("/p/portal.htm", "https://a.example/");
    EXPECT_EQ(notices.Last(), "Could not find an application for /p/portal.htm");
}

TEST_F(PortalSessionTest, CopyPortalToDesktopAsksBeforeReplacing) {
    const fs::path onDesktop = desktop / "portal.htm";
    session.CopyPortalToDesktop();
    EXPECT_EQ(notices.Texts(Kind::Info), Texts{"The file portal.htm was copied to the Desktop."});
    EXPECT_EQ(ReadBytes(onDesktop), ReadBytes(DataFolder() + "portal.htm"));

    WriteBytes(onDesktop, "the user's own");
    const auto savedAt = fs::last_write_time(session.CurrentFile);
    notices.Clear();
    notices.QueueAnswer(false);
    session.CopyPortalToDesktop();
    EXPECT_EQ(notices.Texts(Kind::Question), Texts{"A file named portal.htm is already on the Desktop.  Replace it?"});
    EXPECT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(ReadBytes(onDesktop), "the user's own");
    EXPECT_EQ(fs::last_write_time(session.CurrentFile), savedAt);

    notices.QueueAnswer(true);
    session.CopyPortalToDesktop();
    EXPECT_EQ(ReadBytes(onDesktop), ReadBytes(DataFolder() + "portal.htm"));

    platform.desktopFolder = "";
    notices.Clear();
    session.CopyPortalToDesktop();
    EXPECT_EQ(notices.Texts(Kind::Warning), Texts{"The standard desktop does not exist."});
}

TEST_F(PortalSessionTest, CopyPortalToDesktopOfAPortalOnTheDesktop) {
    session.CurrentFile = (desktop / "portal.kiv").string();
    session.CopyPortalToDesktop();
    notices.QueueAnswer(true);
    session.CopyPortalToDesktop();  // the page is there now: asked, saved, and not copied onto itself
    EXPECT_EQ(notices.Texts(Kind::Warning), Texts{});
    EXPECT_EQ(notices.Texts(Kind::Info), Texts(2, "The file portal.htm was copied to the Desktop."));
    EXPECT_GT(fs::file_size(desktop / "portal.htm"), 0u);
}

TEST_F(PortalSessionTest, SoundSwitchMarksThePortalChanged) {
    EXPECT_FALSE(session.SwitchSound());
    EXPECT_TRUE(session.SwitchSound());
    EXPECT_EQ(notices.Texts(Kind::Info), (Texts{"Sound is now off.", "Sound is now on."}));
    EXPECT_TRUE(state.Document.PortalChanged);
}

// Save As of a new portal starts beside the portal edited last, or else in the data folder;
// an untitled portal is never written anywhere without being named.
TEST_F(PortalSessionTest, ANewPortalIsNamedBeforeItIsSaved) {
    fs::create_directories(app / "mine");
    const std::pair<std::string, std::string> cases[] = {
        {"", DataFolder()},
        {app.Folder() + "mine/last.kiv", app.Folder() + "mine/"},
        {app.Folder() + "gone/last.kiv", DataFolder()},
    };
    for (const auto& [recent, folder] : cases) {
        SCOPED_TRACE(recent);
        state.RecentFiles.Initialize();
        state.RecentFiles.Add(recent);
        state.Document.Links.Append({"Gone", "https://gone.example/"});
        session.New();
        EXPECT_EQ(state.Document.Links.Count(), 0);
        EXPECT_TRUE(session.Untitled());
        notices.Clear();
        notices.QueueFile(std::nullopt);
        EXPECT_FALSE(session.Save());
        ASSERT_EQ(notices.messages.size(), 1u);
        EXPECT_EQ(notices.messages[0].kind, Kind::SaveDialog);
        EXPECT_EQ(notices.messages[0].initialName, folder + "Untitled.kiv");
        EXPECT_FALSE(fs::exists(folder + "Untitled.kiv"));
        EXPECT_FALSE(fs::exists(app / "Untitled.kiv"));
        EXPECT_FALSE(fs::exists("Untitled.kiv"));  // the working folder
    }

    // Named once, the portal is saved under its name without asking again.
    std::vector<std::string> named;
    session.Named = [&](const std::string& path) { named.push_back(path); };
    const std::string chosen = app.Folder() + "mine/new.kiv";
    notices.Clear();
    notices.QueueFile(chosen);
    EXPECT_TRUE(session.Save());
    EXPECT_FALSE(session.Untitled());
    EXPECT_EQ(named, Texts{chosen});
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_TRUE(session.Save());
    EXPECT_EQ(notices.Texts(Kind::SaveDialog).size(), 1u);
    EXPECT_EQ(notices.Last(), SavedAs(app.Folder() + "mine/new.htm"));
}

TEST_F(PortalSessionTest, CopyPortalToDesktopNamesANewPortalFirst) {
    session.New();
    const std::string chosen = app.Folder() + "named.kiv";
    notices.QueueFile(chosen);
    session.CopyPortalToDesktop();
    EXPECT_EQ(session.CurrentFile, chosen);
    EXPECT_EQ(notices.Texts(Kind::Info), Texts{"The file named.htm was copied to the Desktop."});
    EXPECT_EQ(ReadBytes(desktop / "named.htm"), ReadBytes(app / "named.htm"));

    session.New();
    notices.QueueFile(std::nullopt);
    notices.Clear();
    session.CopyPortalToDesktop();
    EXPECT_EQ(notices.messages.size(), 1u);  // the Save As dialog, cancelled: nothing written
    EXPECT_FALSE(fs::exists(desktop / "Untitled.htm"));
}

class SessionStartTest : public PortalSessionTest {
protected:
    void SetUp() override {
        PortalSessionTest::SetUp();
        fs::remove_all(xdg.Path() / "ZEL");
        fs::copy_file(Fixture("library/sample-library.zel"), app / "kivlib1.zel");
        state = AppState{};
        state.AppFolder = app.Folder();
    }
};

TEST_F(SessionStartTest, FirstStartWithAnEmptyDataFolder) {
    const StartResult result = session.Start();
    EXPECT_FALSE(result.PortalRead);
    EXPECT_FALSE(result.Converted);
    EXPECT_EQ(state.DataFolder, DataFolder());
    EXPECT_TRUE(fs::is_directory(DataFolder()));
    EXPECT_EQ(session.CurrentFile, DataFolder() + "portal.kiv");
    EXPECT_EQ(session.SettingsFile, DataFolder() + "kiv.ini");
    EXPECT_EQ(state.HelpFilePath, app.Folder() + "help/");
    // No word about the settings; the missing portal is reported and the new portal shown.
    EXPECT_EQ(notices.Texts(Kind::Warning),
              Texts{"Error reading portal file:\r\n" + DataFolder() + "portal.kiv\r\nNo such file or directory"});
    EXPECT_GT(state.Document.Fonts[TitleFont].Size, 0);
    // The library is read when first wanted, and once: what was added to it since stays.
    EXPECT_EQ(state.Library.LibraryLinks.Count(), 0);
    session.LoadLibraryOnce();
    const int loaded = state.Library.LibraryLinks.Count();
    EXPECT_GT(loaded, 0);
    state.Library.LibraryLinks.Append({"Added", "https://added.example/", "NEWS"});
    session.LoadLibraryOnce();
    EXPECT_EQ(state.Library.LibraryLinks.Count(), loaded + 1);
}

// lumora-portal FILE.kiv: a file that does not exist yet starts a new portal that Save writes
// there, without a word; one that cannot be read is reported once and the default portal read.
TEST_F(SessionStartTest, AGivenFileIsNewOrReadOrReported) {
    fs::create_directories(DataFolder());
    fs::copy_file(Fixture("portal/rich-portal-utf8.kiv"), DataFolder() + "portal.kiv");
    fs::copy_file(Fixture("portal/lower-case-section.kiv"), app / "bad.kiv");
    struct Case {
        std::string given;
        bool isNew, read;
        Texts warnings;
    };
    const Case cases[] = {
        {app.Folder() + "new.kiv", true, false, {}},
        {app.Folder() + "no/such/folder/new.kiv", true, false, {}},  // the save will report it
        {app.Folder() + "bad.kiv", false, false, {"Error reading portal file:\r\n" + app.Folder() + "bad.kiv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        notices.Clear();
        state = AppState{};
        state.AppFolder = app.Folder();
        const StartResult result = session.Start(c.given);
        EXPECT_EQ(result.GivenFileNew, c.isNew);
        EXPECT_EQ(result.GivenFileRead, c.read);
        EXPECT_EQ(result.PortalRead, !c.isNew);
        EXPECT_EQ(session.CurrentFile, c.isNew ? c.given : DataFolder() + "portal.kiv");
        ASSERT_EQ(notices.Texts(Kind::Warning).size(), c.warnings.size());
        for (size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_EQ(notices.Texts(Kind::Warning)[i].rfind(c.warnings[i], 0), 0u) << notices.Texts(Kind::Warning)[i];
    }

    PortalDocument fresh;
    ResetToDefaults(fresh);
    const std::string given = app.Folder() + "new.kiv";
    state = AppState{};
    state.AppFolder = app.Folder();
    session.Start(given);
    EXPECT_TRUE(state.Document.SameContent(fresh));
    EXPECT_FALSE(session.Untitled());
    notices.Clear();
    ASSERT_TRUE(session.Save());
    EXPECT_EQ(notices.Texts(Kind::SaveDialog).size(), 0u);
    EXPECT_TRUE(fs::exists(given));
    EXPECT_TRUE(fs::exists(app / "new.htm"));
}

TEST_F(SessionStartTest, PortalFileInPlaceOfTheSettingsIsTheWrongFileType) {
    fs::create_directories(DataFolder());
    fs::copy_file(Fixture("portal/new-portal.kiv"), DataFolder() + "kiv.ini");
    fs::copy_file(Fixture("portal/new-portal.kiv"), DataFolder() + "portal.kiv");
    const StartResult result = session.Start();
    EXPECT_TRUE(result.PortalRead);
    EXPECT_EQ(notices.Texts(Kind::Warning),
              Texts{"Error reading INI file:\r\n" + DataFolder() + "kiv.ini\r\nWrong file type"});
}

TEST_F(SessionStartTest, OldSettingsFileOfVersion101IsTakenOver) {
    // Left in the program folder by the old version: copied over, and its portal becomes portal.kiv.
    fs::copy_file(Fixture("settings/version-101-portal.ini"), app / "kiv.ini");
    fs::create_directories(DataFolder());
    WriteBytes(DataFolder() + "portal.kiv", "725\r\nsaved since\r\n");
    const StartResult result = session.Start();
    EXPECT_TRUE(result.Converted);
    EXPECT_FALSE(result.PortalRead);
    EXPECT_FALSE(state.SoundOn);
    EXPECT_EQ(state.Document.Title, "Old portal, kept");
    EXPECT_TRUE(notices.messages.empty());
    PortalDocument written;
    ASSERT_TRUE(ReadPortalFile(written, DataFolder() + "portal.kiv", notices));
    EXPECT_TRUE(written.SameContent(state.Document));
    EXPECT_EQ(ReadBytes(DataFolder() + "portal.bak"), "725\r\nsaved since\r\n");
    EXPECT_FALSE(fs::exists(DataFolder() + "portal.htm"));
}

TEST_F(SessionStartTest, AGivenFileIsEditedWhileATakenOverPortalStillBecomesPortalKiv) {
    fs::copy_file(Fixture("settings/version-101-portal.ini"), app / "kiv.ini");
    const std::string given = app.Folder() + "given.kiv";
    fs::copy_file(Fixture("portal/new-portal.kiv"), given);
    const StartResult result = session.Start(given);
    EXPECT_TRUE(result.GivenFileRead);
    EXPECT_FALSE(result.Converted);  // the portal shown is the given one, unchanged
    EXPECT_FALSE(result.PortalRead);
    EXPECT_EQ(session.CurrentFile, given);
    EXPECT_NE(state.Document.Title, "Old portal, kept");
    EXPECT_TRUE(notices.messages.empty());
    PortalDocument written;
    ASSERT_TRUE(ReadPortalFile(written, DataFolder() + "portal.kiv", notices));
    EXPECT_EQ(written.Title, "Old portal, kept");
}

// The take-over replaces the settings file at once and keeps the old one's bytes in
// kiv-v101.ini; the same bytes there keep a settings file that could not be replaced from being
// taken over again, which would put the old portal over the one saved since.
TEST_F(SessionStartTest, Version101IsTakenOverOnceWhateverHappensAfterwards) {
    const std::string settings = DataFolder() + "kiv.ini";
    const std::string portal = DataFolder() + "portal.kiv";
    const std::string old = ReadBytes(Fixture("settings/version-101-portal.ini"));
    const std::pair<const char*, bool> cases[] = {{"killed before shutdown", false},
                                                  {"settings file cannot be replaced", true}};
    for (const auto& [name, readOnlySettings] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(DataFolder());
        fs::create_directories(DataFolder());
        WriteBytes(settings, old);
        if (readOnlySettings) fs::permissions(settings, fs::perms::owner_read);
        const int ended = testing::RunInChild(
            [&] {
                session.Start();
                raise(SIGKILL);  // the program is ended before it could shut down
                return 0;
            },
            -1);
        EXPECT_EQ(ended, -SIGKILL);
        PortalDocument converted;
        ASSERT_TRUE(ReadPortalFile(converted, portal, notices));
        EXPECT_EQ(converted.Title, "Old portal, kept");
        EXPECT_EQ(ReadBytes(DataFolder() + "kiv-v101.ini"), old);
        EXPECT_EQ(ReadBytes(settings).substr(0, 3), readOnlySettings ? "723" : "724");

        WriteBytes(portal, "725\r\n[TITLE]\r\nSaved since\r\n");
        notices.Clear();
        state = AppState{};
        state.AppFolder = app.Folder();
        const StartResult again = session.Start();
        EXPECT_FALSE(again.Converted);
        EXPECT_TRUE(again.PortalRead);
        EXPECT_EQ(state.Document.Title, "Saved since");
        EXPECT_EQ(ReadBytes(portal), "725\r\n[TITLE]\r\nSaved since\r\n");
    }
}

TEST_F(SessionStartTest, FailedTakeOverKeepsACopyOfTheOldPortal) {
    // Shutdown replaces kiv.ini, so the old portal it holds must survive somewhere.
    fs::create_directories(DataFolder());
    const std::string old = "723\r\n[TITLE]\r\nOld\r\n[FONTS]\r\n";
    WriteBytes(DataFolder() + "kiv.ini", old);
    const StartResult result = session.Start();
    EXPECT_FALSE(result.Converted);
    EXPECT_EQ(ReadBytes(DataFolder() + "kiv-v101.ini"), old);
    EXPECT_EQ(notices.Texts(Kind::Warning).at(0), "Error reading V1.01 portal file\r\nUnknown section: [FONTS]");
}

}  // namespace
}  // namespace kiv
