/*
 * Tests start-up's folder choices, the one-time copy of the settings file, and the fitting of a
 * saved window placement to the screen. Folders come from temporary folders and a fake platform.
 * Messages are caught by a recording notices object, so each test can check exactly which warnings
 * were shown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "session/Startup.h"
#include "support/FakePlatform.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::FakePlatform;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;
using Kind = RecordingNotices::Kind;

TEST(Startup, AppFolderIsTheBuildFolderWhenItHoldsTheLibrary) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "bin");
    // Without the library file in bin, the app folder is a share folder beside bin. Writing the
    // file into bin makes bin itself the app folder.
    EXPECT_EQ(AppFolderFor((temp / "bin").string()), temp.Folder() + "share/lumora-portal/");
    WriteBytes(temp / "bin" / "kivlib1.zel", "753\r\n");
    EXPECT_EQ(AppFolderFor((temp / "bin").string()), temp.Folder() + "bin/");
}

TEST(Startup, DataFolderIsMadeWhenMissing) {
    TempFolder temp;
    FakePlatform platform;
    RecordingNotices notices;
    platform.dataFolder = (temp / "share").string();
    // The platform's data folder exists but its ZEL/KIV subfolders do not, so they are created,
    // and no message is shown.
    EXPECT_EQ(GetDataFolder("/opt/app/", platform, notices), temp.Folder() + "share/ZEL/KIV/");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "share" / "ZEL" / "KIV"));
    EXPECT_TRUE(notices.messages.empty());
}

TEST(Startup, NoDataFolderFallsBackToTheProgramFolder) {
    TempFolder temp;
    // A plain file stands where the data folder should be, so that folder can be neither used nor
    // made.
    WriteBytes(temp / "share", "a file where the folder should be");
    FakePlatform platform;
    // An empty folder from the platform and the blocked one both fall back to the program folder
    // with the same single warning. Fresh notices on each pass keep the two counts apart.
    for (const std::string& common : {std::string(), (temp / "share").string()}) {
        RecordingNotices notices;
        platform.dataFolder = common;
        EXPECT_EQ(GetDataFolder("/opt/app/", platform, notices), "/opt/app/");
        EXPECT_EQ(notices.Texts(Kind::Warning), std::vector<std::string>{"The standard data folder does not exist."});
    }
}

TEST(Startup, CopyOldIniFileKeepsASettingsFileTheDataFolderHas) {
    TempFolder app, data;
    RecordingNotices notices;
    WriteBytes(app / "kiv.ini", "724 old\r\n");
    CopyOldIniFile(app.Folder(), data.Folder(), notices);
    EXPECT_EQ(ReadBytes(data / "kiv.ini"), "724 old\r\n");

    // A second copy with a changed source leaves the data folder's file as it was, because an
    // existing copy is kept.
    WriteBytes(app / "kiv.ini", "724 older still\r\n");
    CopyOldIniFile(app.Folder(), data.Folder(), notices);
    EXPECT_EQ(ReadBytes(data / "kiv.ini"), "724 old\r\n");
    EXPECT_TRUE(notices.messages.empty());
}

TEST(Startup, CopyOldIniFileReportsAFailedCopy) {
    TempFolder app;
    RecordingNotices notices;
    WriteBytes(app / "kiv.ini", "724\r\n");
    const std::string missing = app.Folder() + "no/such/folder/";
    CopyOldIniFile(app.Folder(), missing, notices);
    ASSERT_EQ(notices.messages.size(), 1u);
    // The report joins the heading, the source folder, the destination and the system's error text
    // with CRLF.
    EXPECT_EQ(notices.Last(), "Error copying 'kiv.ini' from\r\n" + app.Folder() + "\r\nto\r\n" + missing +
                                  "\r\nNo such file or directory");
}

TEST(Startup, PlacementIsKeptOnTheScreen) {
    const ScreenTwips screen{19200, 14400};
    struct Case {
        WindowPlacement saved, placed;
    };
    // Each placement is width, height, window state, left and top. A zero size becomes 6615 by
    // 3930. A window 20000 high on a screen 14400 high gets top 14400-20000=-5600. A window 8000
    // wide at left 15000 moves to 19200-8000=11200. The largest int width at the largest int left
    // gives 19200-2147483647 without overflow.
    const Case cases[] = {
        {{0, 0, 2, 0, 0}, {6615, 3930, 2, 0, 0}},                // before any settings
        {{100, 5000, 0, 10, -500}, {6615, 5000, 0, 10, 0}},      // too narrow, above the screen
        {{8000, 20000, 0, 0, 100}, {8000, 20000, 0, 0, -5600}},  // taller than the screen
        {{25000, 4000, 1, -3, 0}, {25000, 4000, 2, -5800, 0}},   // wider; minimized opens maximized
        {{8000, 6000, 0, 15000, 12000}, {8000, 6000, 0, 11200, 8400}},
        {{2147483647, 4000, 0, 2147483647, 0}, {2147483647, 4000, 0, 19200 - 2147483647, 0}},
    };
    for (const auto& c : cases) {
        const WindowPlacement placed = PlaceWithinScreen(c.saved, screen);
        EXPECT_EQ(placed, c.placed) << c.saved.Width << "x" << c.saved.Height << " at " << c.saved.Left << ","
                                    << c.saved.Top;
    }
}

}  // namespace
}  // namespace kiv
