/*
 * Tests how the modern page's settings of page style, language and dark colours are kept in the
 * portal file. They are written after the older keys and read back unchanged. With the option off
 * they leave both the file and the classic page identical to the fixtures, and malformed values
 * are dropped. ApplySetting reads one KEY=value line into a document, and IsLanguageTag decides
 * which language values are kept.
 */
#include <gtest/gtest.h>

#include <functional>

#include "html/PageWriter.h"
#include "portal/ModernSettings.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "support/Portals.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::NewPortal;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;

TEST(ModernSettings, AreWrittenAfterTheOlderSettingsAndReadBack) {
    PortalDocument doc = NewPortal();
    doc.ModernPage = true;
    doc.Language = "pt-BR";
    // The copied scheme differs only in its page background, which leads the list of eight
    // colours.
    doc.DarkColors = doc.Colors;
    (*doc.DarkColors)[PageBackground] = {0, 0, 153};
    const std::string text = PortalFileText(doc);
    // The three keys follow the equal-columns setting, and the block ends with an empty line.
    EXPECT_NE(text.find("EQUALCOLUMNS=FALSE\r\nPAGESTYLE=MODERN\r\nLANGUAGE=pt-BR\r\n"
                        "DARKCOLORS=#000099 #000000 #FFFFFF #000000 #CC0000 #330099 #FF3300 #CCCC99\r\n\r\n"),
              std::string::npos);

    TempFolder folder;
    RecordingNotices notices;
    ASSERT_TRUE(WritePortalFile(doc, folder / "modern.kiv", notices));
    PortalDocument readBack;
    ASSERT_TRUE(ReadPortalFile(readBack, folder / "modern.kiv", notices));
    // Both the content and the text written again are compared, so reading keeps everything the
    // writer puts out.
    EXPECT_TRUE(readBack.SameContent(doc));
    EXPECT_EQ(PortalFileText(readBack), text);
}

TEST(ModernSettings, AModernPortalFileRoundTripsByteForByte) {
    RecordingNotices notices;
    PortalDocument doc;
    ASSERT_TRUE(ReadPortalFile(doc, Fixture("portal/modern-page.kiv"), notices));
    EXPECT_TRUE(doc.ModernPage);
    EXPECT_EQ(doc.Language, "fr-CA");
    ASSERT_TRUE(doc.DarkColors);
    EXPECT_EQ((*doc.DarkColors)[LinkText], (Color{255, 255, 0}));
    TempFolder folder;
    ASSERT_TRUE(WritePortalFile(doc, folder / "copy.kiv", notices));
    // Writing the fixture out again must reproduce its bytes exactly.
    EXPECT_EQ(ReadBytes(folder / "copy.kiv"), ReadBytes(Fixture("portal/modern-page.kiv")));
}

// With the option off the portal file and the page are the ones the program always wrote.
TEST(ModernSettings, OffLeaveFileAndClassicPageByteForByte) {
    PortalDocument doc = NewPortal();
    // Turning the option on and then off must leave nothing behind in the file text.
    doc.ModernPage = true;
    doc.ModernPage = false;
    EXPECT_EQ(PortalFileText(doc), ReadBytes(Fixture("portal/new-portal.kiv")));

    RecordingNotices notices;
    PortalDocument rich;
    ASSERT_TRUE(ReadPortalFile(rich, Fixture("portal/rich-portal-utf8.kiv"), notices));
    const std::string classic = PageText(rich, notices);
    // Language and dark colours belong to the modern page alone, so the classic page must not
    // change.
    rich.Language = "de";  // a setting of the modern page alone
    rich.DarkColors = rich.Colors;
    EXPECT_EQ(PageText(rich, notices), classic);
    EXPECT_EQ(classic.substr(0, 22), "<!DOCTYPE HTML PUBLIC ");
}

TEST(ModernSettings, MalformedValuesAreIgnoredAsOlderReadersIgnoreTheKeys) {
    struct Case {
        const char* setting;
        std::function<void(const PortalDocument&)> check;
    };
    // The key's letter case is ignored, but MODERN must be upper case. A language value that is
    // not a tag, or is empty, leaves the default en. DARKCOLORS needs exactly eight well-formed
    // colours, or no dark scheme is set.
    const Case cases[] = {
        {"pagestyle=MODERN", [](const PortalDocument& doc) { EXPECT_TRUE(doc.ModernPage); }},
        {"PAGESTYLE=modern", [](const PortalDocument& doc) { EXPECT_FALSE(doc.ModernPage); }},
        {"PAGESTYLE=CLASSIC", [](const PortalDocument& doc) { EXPECT_FALSE(doc.ModernPage); }},
        {"LANGUAGE=zh-Hant-TW", [](const PortalDocument& doc) { EXPECT_EQ(doc.Language, "zh-Hant-TW"); }},
        {"LANGUAGE=en\"><script>", [](const PortalDocument& doc) { EXPECT_EQ(doc.Language, "en"); }},
        {"LANGUAGE=", [](const PortalDocument& doc) { EXPECT_EQ(doc.Language, "en"); }},
        {"DARKCOLORS=#000000 #111111 #222222 #333333 #444444 #555555 #666666 #777777",
         [](const PortalDocument& doc) {
             ASSERT_TRUE(doc.DarkColors);
             // The eighth colour is the hover background.
             EXPECT_EQ((*doc.DarkColors)[HoverBackground], (Color{0x77, 0x77, 0x77}));
         }},
        {"DARKCOLORS=#000000 #111111 #222222 #333333 #444444 #555555 #666666",
         [](const PortalDocument& doc) { EXPECT_FALSE(doc.DarkColors); }},
        {"DARKCOLORS=#000000 #111111 #222222 #333333 #444444 #555555 #666666 #777777 #888888",
         [](const PortalDocument& doc) { EXPECT_FALSE(doc.DarkColors); }},
        {"DARKCOLORS=#000000 #111111 #222222 #333333 #444444 #555555 #666666 #77777G",
         [](const PortalDocument& doc) { EXPECT_FALSE(doc.DarkColors); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        PortalDocument doc = NewPortal();
        ApplySetting(doc, c.setting);
        c.check(doc);
    }
}

TEST(IsLanguageTag, TakesTagsThatALangAttributeTakes) {
    // Accepted tags start with two or three letters, or the private-use x, followed by
    // hyphen-separated subtags of up to eight letters or digits. Empty subtags, a nine-character
    // subtag, underscores, spaces, quotes and a leading digit fail.
    for (const char* good : {"en", "de-CH", "pt-BR", "zh-Hant-TW", "sr-Latn", "es-419", "x-klingon"})
        EXPECT_TRUE(IsLanguageTag(good)) << good;
    for (const char* bad : {"", "-", "e", "English", "en-", "en_US", "1a", "e n", "en-abcdefghi", "en\"", "fr-CA-"})
        EXPECT_FALSE(IsLanguageTag(bad)) << bad;
}

}  // namespace
}  // namespace kiv
