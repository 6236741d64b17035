/*
 * Checks WriteSettings and ReadSettings on an AppState that holds the recent files, the sound
 * switch and a five-number window placement. Reading returns SettingsRead or SettingsFailed. A
 * missing file resets the state without a word, while a faulty file raises one warning with its
 * path and a detail and keeps what was read before the fault. The last test runs the reader over
 * cut and altered copies of good files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/AppState.h"
#include "session/SettingsFile.h"
#include "support/DamagedCopies.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::DamagedCopies;
using testing::Fixture;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;

// Takes pages 1 to Count and skips empty slots, so two lists compare without regard to how many
// slots are free.
std::vector<std::string> RecentEntries(const AppState& state) {
    std::vector<std::string> entries;
    for (int k = 1; k <= state.RecentFiles.Count(); ++k)
        if (!state.RecentFiles.Page(k).empty()) entries.push_back(state.RecentFiles.Page(k));
    return entries;
}

TEST(SettingsFile, WritesItsSeventeenLines) {
    AppState state;
    state.RecentFiles.Add("/home/ann/a.kiv");
    state.RecentFiles.Add("/home/ann/Café.kiv");
    state.SoundOn = false;
    state.Placement = {6615, 3930, 0, -120, 45};

    TempFolder folder;
    RecordingNotices notices;
    ASSERT_TRUE(WriteSettings(state, folder / "kiv.ini", notices));
    // The file has seventeen lines: a first line of its own, [RECENT] with four slots and a blank
    // line, [SETTINGS] with SOUND=OFF, and [WINDOW] with five numbers. The é is stored as the
    // single byte 0xE9. Each number ends in a blank and starts with one unless it has a minus
    // sign.
    EXPECT_EQ(ReadBytes(folder / "kiv.ini"),
              "724\r\n[RECENT]\r\n/home/ann/a.kiv\r\n/home/ann/Caf\xE9.kiv\r\n\r\n\r\n\r\n"
              "[SETTINGS]\r\nSOUND=OFF\r\n\r\n"
              "[WINDOW]\r\n 6615 \r\n 3930 \r\n 0 \r\n-120 \r\n 45 \r\n\r\n");
    EXPECT_TRUE(notices.messages.empty());
}

TEST(SettingsFile, WhatIsWrittenReadsBack) {
    AppState written;
    written.RecentFiles.Add("/home/ann/a.kiv");
    written.RecentFiles.Add("/home/ann/Ελληνικά.kiv");
    written.SoundOn = false;
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // Both ends of the range must read back exactly.
    written.Placement = {-2147483647 - 1, 2147483647, 1, -5, 0};

    TempFolder folder;
    RecordingNotices notices;
    ASSERT_TRUE(WriteSettings(written, folder / "kiv.ini", notices));
    AppState read;
    EXPECT_EQ(ReadSettings(read, folder / "kiv.ini", notices), SettingsRead);
    EXPECT_EQ(RecentEntries(read), RecentEntries(written));
    EXPECT_FALSE(read.SoundOn);
    EXPECT_EQ(read.Placement, written.Placement);
    EXPECT_TRUE(notices.messages.empty());
}

TEST(SettingsFile, SectionsMayComeInAnyOrderWithValuesOnOneLine) {
    AppState state;
    // This link, set before the read, must be gone after it.
    state.Document.Links.Append({"old", "https://old.example/"});
    RecordingNotices notices;
    EXPECT_EQ(ReadSettings(state, Fixture("settings/sections-in-any-order.ini"), notices), SettingsRead);
    EXPECT_EQ(state.Placement, (WindowPlacement{9000, 7000, 0, -120, 45}));
    EXPECT_FALSE(state.SoundOn);
    // The first and the third entry differ in letter case only: two files, both kept.
    EXPECT_EQ(RecentEntries(state),
              (std::vector<std::string>{"/home/ann/Portal.kiv", "/home/ann/work.kiv", "/HOME/ANN/portal.KIV"}));
    EXPECT_EQ(state.Document.Links.Count(), 0);
    EXPECT_TRUE(notices.messages.empty());
}

TEST(SettingsFile, MissingFileGivesTheDefaultsSilently) {
    AppState state;
    state.SoundOn = false;
    state.Placement = {1, 2, 0, 3, 4};
    TempFolder folder;
    RecordingNotices notices;
    // With no file the result is SettingsFailed, yet sound and placement go back to their defaults
    // and nothing is reported.
    EXPECT_EQ(ReadSettings(state, folder / "kiv.ini", notices), SettingsFailed);
    EXPECT_TRUE(state.SoundOn);
    EXPECT_EQ(state.Placement, WindowPlacement{});
    EXPECT_TRUE(notices.messages.empty());
}

TEST(SettingsFile, FaultyFilesAreReportedAndKeepWhatWasRead) {
    struct Case {
        const char* fixture;
        const char* detail;
        std::function<void(const AppState&)> check;
    };
    const Case cases[] = {
        {"settings/portal-file-in-its-place.ini", "Wrong file type", nullptr},
        {"settings/unknown-section.ini", "Unknown section: [PRINTER]", nullptr},
        {"settings/lower-case-setting.ini", "Unknown setting: sound=off",
         [](const AppState& state) { EXPECT_TRUE(state.SoundOn); }},
        // A short [RECENT] section stores no description of its own: the last one shows.
        {"settings/recent-section-ends-early.ini", "earlier description",
         [](const AppState& state) {
             // The two entries read before the section ended are kept.
             EXPECT_EQ(RecentEntries(state), (std::vector<std::string>{"/home/ann/a.kiv", "/home/ann/b.kiv"}));
         }},
        {"settings/window-section-ends-early.ini", "Input past end of file",
         [](const AppState& state) {
             // The two values read are kept, and the three never read are zero.
             EXPECT_EQ(state.Placement, (WindowPlacement{9000, 7000, 0, 0, 0}));
         }},
        {"settings/window-value-not-a-number.ini", "Not a number: \"tall\"", nullptr},
        {"portal/empty.kiv", "Input past end of file", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        AppState state;
        // Set before each read so that the short [RECENT] case can show this text coming back as
        // its detail.
        state.Document.ErrorDetail = "earlier description";
        RecordingNotices notices;
        EXPECT_EQ(ReadSettings(state, Fixture(c.fixture), notices), SettingsFailed);
        EXPECT_EQ(
            notices.Texts(RecordingNotices::Kind::Warning),
            std::vector<std::string>{"Error reading INI file:\r\n" + Fixture(c.fixture).string() + "\r\n" + c.detail});
        EXPECT_EQ(notices.messages.size(), 1u);
        if (c.check) c.check(state);
    }
}

TEST(SettingsFile, WriteIntoMissingFolderReportsAndReturnsFalse) {
    TempFolder folder;
    const auto path = folder / "no-such-folder" / "kiv.ini";
    RecordingNotices notices;
    EXPECT_FALSE(WriteSettings(AppState{}, path, notices));
    // The detail is the system's text for the missing folder.
    EXPECT_EQ(notices.Texts(RecordingNotices::Kind::Warning),
              std::vector<std::string>{"Error writing portal\r\n" + path.string() + "\r\nNo such file or directory"});
}

// Every cut of a good file, and every byte of it replaced, ends in a result with its reports.
TEST(SettingsFile, DamagedFilesEndInAResult) {
    TempFolder folder;
    const auto path = folder / "kiv.ini";
    for (const char* name : {"settings/sections-in-any-order.ini", "settings/version-101-portal.ini"}) {
        for (const std::string& bytes : DamagedCopies(ReadBytes(Fixture(name)))) {
            std::filesystem::remove(path);  // a fresh file each time: replacing one waits for the disk
            WriteBytes(path, bytes);
            AppState state;
            RecordingNotices notices;
            // Any copy may read or fail. Only the number of reports is tied to the result.
            const int result = ReadSettings(state, path, notices);
            // A failed version 1.01 read shows its own report before the settings report.
            if (result == SettingsFailed) ASSERT_GE(notices.messages.size(), 1u) << bytes;
            else ASSERT_TRUE(notices.messages.empty()) << bytes;
            ASSERT_LE(notices.messages.size(), 2u) << bytes;
        }
    }
}

}  // namespace
}  // namespace kiv
