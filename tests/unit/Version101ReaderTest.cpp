/*
 * Tests the reader of the old version 1.01 settings file, which holds a whole portal. Through
 * ReadSettings it fills the application state's document and sound setting and reports
 * SettingsConverted; ReadVersion101Text reads such text directly. A fault is shown as one warning
 * without a path, and ReadSettings then adds its own report naming the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "portal/Version101Reader.h"
#include "session/AppState.h"
#include "session/SettingsFile.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;

TEST(Version101Reader, OldSettingsFileBecomesAPortalWithTheNewDefaults) {
    AppState state;
    RecordingNotices notices;
    // A converted file returns SettingsConverted rather than SettingsRead, and shows no notices.
    ASSERT_EQ(ReadSettings(state, Fixture("settings/version-101-portal.ini"), notices), SettingsConverted);
    EXPECT_TRUE(notices.messages.empty()) << notices.Last();

    const PortalDocument& doc = state.Document;
    EXPECT_EQ(doc.Title, "Old portal, kept");
    EXPECT_EQ(doc.FooterLinkText, "Old Maker");
    EXPECT_EQ(doc.FooterLinkUrl, "https://old.example/");
    EXPECT_EQ(doc.FooterText, "Made long ago\r\nby hand");
    ASSERT_EQ(doc.Links.Count(), 2);
    EXPECT_EQ(doc.Links[2], (Link{"Beta", "https://beta.example/"}));
    // The layout is copied into a vector so it can be compared as a whole.
    const std::vector<int32_t> layout(doc.Layout.begin(), doc.Layout.end());
    EXPECT_EQ(layout, (std::vector<int32_t>{301, 901, 501, 302}));
    EXPECT_EQ(doc.TextLines[1], "Weather");
    EXPECT_EQ(doc.Colors[ActiveLink], (Color{255, 0, 255}));
    EXPECT_FALSE(state.SoundOn);

    // What the file does not hold keeps the new-portal values.
    PortalDocument defaults;
    // A freshly reset document supplies the defaults to compare with, because the old file holds
    // no fonts, link style or column setting.
    ResetToDefaults(defaults);
    EXPECT_EQ(doc.Colors[HoverBackground], (Color{204, 204, 153}));
    EXPECT_EQ(doc.Fonts, defaults.Fonts);
    EXPECT_EQ(doc.CustomFont, "Arial");
    EXPECT_EQ(doc.LinkStyle, 0);
    EXPECT_FALSE(doc.EqualColumns);

    // Start-up writes it out as a portal file, which reads back the same.
    TempFolder folder;
    // The document is written and read back, and SameContent compares the two.
    ASSERT_TRUE(WritePortalFile(doc, folder / "portal.kiv", notices));
    PortalDocument converted;
    ASSERT_TRUE(ReadPortalFile(converted, folder / "portal.kiv", notices));
    EXPECT_TRUE(converted.SameContent(doc));
}

TEST(Version101Reader, SoundIsOnUnlessTheFileTurnsItOff) {
    AppState state;
    // Preset to off, so the test shows the reader turning sound on rather than leaving it as it
    // was.
    state.SoundOn = false;
    RecordingNotices notices;
    EXPECT_TRUE(ReadVersion101Text(state.Document, state.SoundOn, "723\r\n[TITLE]\r\nOld\r\n", notices));
    EXPECT_TRUE(state.SoundOn);
    EXPECT_EQ(state.Document.Title, "Old");
}

TEST(Version101Reader, FaultsAreReportedWithoutAPath) {
    struct Case {
        const char* fixture;
        const char* detail;
    };
    // Each fault ends the read with a single warning: the fixed heading, CRLF, then the detail.
    const Case cases[] = {
        {"settings/version-101-fonts-section.ini", "Unknown section: [FONTS]"},
        // The title is cut at its comma and the rest is taken for a section name.
        {"settings/version-101-title-with-comma.ini", "Unknown section: weather"},
        {"settings/version-101-unknown-setting.ini", "Unknown setting: VOLUME=3"},
        {"settings/version-101-ends-inside-footer.ini", "Input past end of file"},
    };
    for (const Case& c : cases) {
        // Names the fixture in any failure inside the loop.
        SCOPED_TRACE(c.fixture);
        AppState state;
        RecordingNotices notices;
        EXPECT_FALSE(ReadVersion101Text(state.Document, state.SoundOn, ReadBytes(Fixture(c.fixture)), notices));
        EXPECT_EQ(notices.Texts(RecordingNotices::Kind::Warning),
                  std::vector<std::string>{std::string("Error reading V1.01 portal file\r\n") + c.detail});
    }
}

TEST(Version101Reader, FailedConversionIsFollowedByTheSettingsReport) {
    AppState state;
    RecordingNotices notices;
    const auto path = Fixture("settings/version-101-title-with-comma.ini");
    // The same fault through ReadSettings gives SettingsFailed and two warnings. The converter's
    // warning comes first without a path, then the settings report with the file's path.
    EXPECT_EQ(ReadSettings(state, path, notices), SettingsFailed);
    EXPECT_EQ(
        notices.Texts(RecordingNotices::Kind::Warning),
        (std::vector<std::string>{"Error reading V1.01 portal file\r\nUnknown section: weather",
                                  "Error reading INI file:\r\n" + path.string() + "\r\nUnknown section: weather"}));
    // After the failed read, the document's title is "News".
    EXPECT_EQ(state.Document.Title, "News");
}

}  // namespace
}  // namespace kiv
