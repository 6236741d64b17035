/*
 * Tests reading and writing portal files. PortalFileText builds the text, WritePortalFile saves
 * it, ReadPortalFile parses a file into a PortalDocument, and ApplySetting applies one key=value
 * line. Fixtures check exact byte round trips, older file forms and each reported fault. A failed
 * read gives exactly one warning naming the path and a detail, and keeps what was read up to that
 * point. DamagedCopies feeds every cut and altered copy of a rich file to the reader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/TextFile.h"
#include "portal/NewPortal.h"
#include "portal/PortalFile.h"
#include "support/DamagedCopies.h"
#include "support/Portals.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::DamagedCopies;
using testing::Fixture;
using testing::NewPortal;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;

// Builds the oversized tables below. For example, a link's two lines repeated 401 times make one
// link too many.
std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The warning text a failed read must give: heading, path and detail, separated by CRLF.
std::string ReadingReport(const std::filesystem::path& path, const std::string& detail) {
    return "Error reading portal file:\r\n" + path.string() + "\r\n" + detail;
}

TEST(PortalFile, NewPortalIsWrittenAsItsThirtyFiveLinesAndReadsBack) {
    const PortalDocument doc = NewPortal();
    const std::string expected = ReadBytes(Fixture("portal/new-portal.kiv"));
    EXPECT_EQ(PortalFileText(doc), expected);

    TempFolder folder;
    RecordingNotices notices;
    ASSERT_TRUE(WritePortalFile(doc, folder / "portal.kiv", notices));
    EXPECT_EQ(ReadBytes(folder / "portal.kiv"), expected);

    PortalDocument read;
    // CustomFont is set beforehand and ends as "Arial", which shows that the read resets the
    // document before filling it.
    read.CustomFont = "something else";
    ASSERT_TRUE(ReadPortalFile(read, folder / "portal.kiv", notices));
    EXPECT_TRUE(read.SameContent(doc));
    EXPECT_EQ(read.CustomFont, "Arial");
    EXPECT_TRUE(notices.messages.empty());
}

TEST(PortalFile, RichPortalReadsWholeAndRoundTripsByteForByte) {
    // Both files are expected to be written back byte for byte, the UTF-8 one and the cp1252 one.
    for (const char* name : {"portal/rich-portal-utf8.kiv", "portal/western-european-cp1252.kiv"}) {
        SCOPED_TRACE(name);
        RecordingNotices notices;
        PortalDocument first;
        ASSERT_TRUE(ReadPortalFile(first, Fixture(name), notices)) << notices.Last();

        TempFolder folder;
        ASSERT_TRUE(WritePortalFile(first, folder / "copy.kiv", notices));
        EXPECT_EQ(ReadBytes(folder / "copy.kiv"), ReadBytes(Fixture(name)));

        PortalDocument second;
        ASSERT_TRUE(ReadPortalFile(second, folder / "copy.kiv", notices));
        EXPECT_TRUE(second.SameContent(first));
        EXPECT_TRUE(notices.messages.empty());
    }
}

TEST(PortalFile, RichPortalHoldsEveryKindOfEntry) {
    RecordingNotices notices;
    PortalDocument doc;
    ASSERT_TRUE(ReadPortalFile(doc, Fixture("portal/rich-portal-utf8.kiv"), notices));

    EXPECT_EQ(doc.Title, "Café Portal → Start");
    EXPECT_EQ(doc.FooterText, "Made with care in Zürich\r\nPrices in €");
    // Tables are 1-based. A deleted entry stays in the count and is recognised by IsDeleted.
    ASSERT_EQ(doc.Buttons.Count(), 3);
    EXPECT_EQ(doc.Buttons[1].DefaultInput, "");
    EXPECT_EQ(doc.Buttons[1].FormHtml,
              "<form action=\"https://search.example/\" method=\"get\">\r\n"
              "<input type=\"text\" name=\"q\" value=\"%%\" size=\"20\">\r\n"
              "<input type=\"submit\" value=\"Go\">\r\n</form>");
    EXPECT_EQ(doc.Buttons[2], (Button{"Wörterbuch", "Straße",
                                      "<form action=\"https://dict.example/lookup\">\r\n"
                                      "<input name=\"w\" value=\"%%\">\r\n</form>"}));
    EXPECT_TRUE(IsDeleted(doc.Buttons[3]));
    ASSERT_EQ(doc.Links.Count(), 4);
    EXPECT_TRUE(IsDeleted(doc.Links[2]));
    EXPECT_EQ(doc.Links[3].Description, "Ελληνικά νέα");
    EXPECT_EQ(doc.Links[4].Description, "Weather, local");

    EXPECT_EQ(doc.LayoutHeader, "header kept as is");
    const std::vector<int32_t> layout(doc.Layout.begin(), doc.Layout.end());
    EXPECT_EQ(layout, (std::vector<int32_t>{101, 501, 301, 910, 303, 901, 502, 102, 503, 304}));
    const std::vector<std::string> labels(doc.TextLines.begin(), doc.TextLines.end());
    // The empty label keeps its place in the table.
    EXPECT_EQ(labels, (std::vector<std::string>{"Search", "", "Météo & €"}));

    EXPECT_EQ(doc.Colors[HoverBackground], (Color{51, 51, 51}));
    EXPECT_EQ(doc.Fonts[TitleFont], (Font{"CUSTOM1", 24, true, true}));
    EXPECT_EQ(doc.CustomFont, "DejaVu Sans");
    EXPECT_EQ(doc.LinkStyle, 2);
    EXPECT_TRUE(doc.EqualColumns);
}

TEST(PortalFile, LoneLineFeedsReadLikeCrLfAndAreWrittenAsCrLf) {
    RecordingNotices notices;
    PortalDocument doc;
    ASSERT_TRUE(ReadPortalFile(doc, Fixture("portal/lone-lf-line-ends.kiv"), notices));
    EXPECT_EQ(doc.Title, "Edited on Linux");
    EXPECT_EQ(doc.FooterText, "line one\r\nline two");
    const std::vector<int32_t> layout(doc.Layout.begin(), doc.Layout.end());
    EXPECT_EQ(layout, (std::vector<int32_t>{301, 501, 910}));
    EXPECT_EQ(doc.TextLines[1], "");

    // Written back, the file is the same apart from its line ends (and the default sections).
    std::string crlf;
    // Each lone LF becomes CRLF. Only that prefix is compared, because the writer also adds the
    // default sections.
    for (char c : ReadBytes(Fixture("portal/lone-lf-line-ends.kiv"))) crlf += c == '\n' ? "\r\n" : std::string(1, c);
    EXPECT_EQ(PortalFileText(doc).substr(0, crlf.size()), crlf);
}

TEST(PortalFile, FilesThatReadWhole) {
    struct Case {
        const char* fixture;
        std::function<void(const PortalDocument&)> check;
    };
    const Case cases[] = {
        {"portal/only-version.kiv", [](const PortalDocument& doc) { EXPECT_TRUE(doc.SameContent(NewPortal())); }},
        {"portal/version-line-with-more.kiv", [](const PortalDocument& doc) { EXPECT_EQ(doc.Title, "Accepted"); }},
        // Older files: the custom face after the fonts, repeated sections, numbers as booleans.
        {"portal/older-file-custom-face-in-fonts.kiv",
         [](const PortalDocument& doc) {
             EXPECT_EQ(doc.CustomFont, "Comic Sans MS");
             EXPECT_EQ(doc.Fonts[TitleFont].Face, "CUSTOM1");
             EXPECT_FALSE(doc.Fonts[LabelFont].Bold);
             EXPECT_TRUE(doc.Fonts[LinkFont].Bold);
             EXPECT_EQ(doc.Title, "Second");
             ASSERT_EQ(doc.Links.Count(), 2);
             EXPECT_EQ(doc.Links[2], (Link{"B", "https://b.example/"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        RecordingNotices notices;
        PortalDocument doc;
        ASSERT_TRUE(ReadPortalFile(doc, Fixture(c.fixture), notices)) << notices.Last();
        c.check(doc);
    }
}

TEST(PortalFile, FaultyFilesAreReportedWithTheirDetail) {
    struct Case {
        const char* fixture;
        const char* detail;
        std::function<void(const PortalDocument&)> check;
    };
    // The check is nullptr where only the report matters.
    const Case cases[] = {
        {"portal/empty.kiv", "Input past end of file",
         [](const PortalDocument& doc) { EXPECT_TRUE(doc.SameContent(NewPortal())); }},
        {"portal/settings-file-version.kiv", "Wrong file type", nullptr},
        {"portal/letters-first-line.kiv", "Wrong file type", nullptr},
        {"portal/lower-case-section.kiv", "Unknown section: [title]", nullptr},
        {"portal/layout-line-of-letters.kiv", "Not a number: \"abc\"",
         [](const PortalDocument& doc) { EXPECT_EQ(doc.Layout.Count(), 1); }},
        {"portal/fonts-section-at-end.kiv", "Input past end of file", nullptr},
        // The link being read when the file ended is counted without its address.
        {"portal/link-without-url.kiv", "Input past end of file",
         [](const PortalDocument& doc) {
             ASSERT_EQ(doc.Links.Count(), 2);
             EXPECT_EQ(doc.Links[2], (Link{"Two", ""}));
         }},
        {"portal/linkstyle-not-a-number.kiv", "Not a number: \"wide\"", nullptr},
        {"portal/colour-channel-out-of-range.kiv", "Number out of range: 99999", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        RecordingNotices notices;
        PortalDocument doc;
        // The fault is a Warning, and exactly one notice is given.
        EXPECT_FALSE(ReadPortalFile(doc, Fixture(c.fixture), notices));
        EXPECT_EQ(notices.Texts(RecordingNotices::Kind::Warning),
                  std::vector<std::string>{ReadingReport(Fixture(c.fixture), c.detail)});
        EXPECT_EQ(notices.messages.size(), 1u);
        if (c.check) c.check(doc);
    }
}

TEST(PortalFile, FullTablesFailTheReadAndKeepWhatWasRead) {
    struct Case {
        const char* name;
        std::string text;
        const char* detail;
        std::function<void(const PortalDocument&)> check;
    };
    // Limits are 50 buttons, 400 links, 400 codes and 100 labels. The entry past a limit fails the
    // read, and the entries before it stay.
    const Case cases[] = {
        {"51 buttons", "725\r\n" + Repeat("[BUTTON]\r\nFind\r\n\r\n<form>\r\n\r\n", 51), "Too many buttons",
         [](const PortalDocument& doc) { EXPECT_EQ(doc.Buttons.Count(), 50); }},
        {"401 links", "725\r\n[LINKS]\r\n" + Repeat("News\r\nhttps://n.example/\r\n", 401), "Too many links",
         [](const PortalDocument& doc) { EXPECT_EQ(doc.Links.Count(), 400); }},
        {"401 codes", "725\r\n[LAYOUT]\r\n\r\n" + Repeat(" 910 \r\n", 401), "Too many codes",
         [](const PortalDocument& doc) { EXPECT_EQ(doc.Layout.Count(), 400); }},
        {"101 labels", "725\r\n[LAYOUT]\r\n\r\n" + Repeat(" 500 \r\nLabel\r\n", 101), "Too many text lines",
         [](const PortalDocument& doc) {
             EXPECT_EQ(doc.TextLines.Count(), 100);
             // Each label line "500" is followed by its text and is stored as 500 plus the label's
             // index, so the hundredth label kept is code 600.
             EXPECT_EQ(doc.Layout[100], 600);
         }},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / "full.kiv";
        WriteBytes(path, c.text);
        RecordingNotices notices;
        PortalDocument doc;
        EXPECT_FALSE(ReadPortalFile(doc, path, notices));
        EXPECT_EQ(notices.Last(), ReadingReport(path, c.detail));
        c.check(doc);
    }
}

// ErrorDetail is set beforehand to show that a missing file reports the system's text instead of a
// stale detail.
TEST(PortalFile, MissingFileShowsTheSystemTextNotAnEarlierDetail) {
    TempFolder folder;
    RecordingNotices notices;
    PortalDocument doc;
    doc.ErrorDetail = "Too many links";
    doc.Title = "edited";
    EXPECT_FALSE(ReadPortalFile(doc, folder / "gone.kiv", notices));
    EXPECT_EQ(notices.Last(), ReadingReport(folder / "gone.kiv", "No such file or directory"));
    // The document is reset to a new portal even though nothing was read.
    EXPECT_TRUE(doc.SameContent(NewPortal()));
}

TEST(PortalFile, SettingsAreAppliedByKey) {
    struct Case {
        const char* setting;
        std::function<void(const PortalDocument&)> check;
    };
    // Keys match in any letter case, but only the exact value TRUE sets the flag. A line without
    // '=', an empty key and an unknown key change nothing.
    const Case cases[] = {
        {"equalcolumns=TRUE", [](const PortalDocument& doc) { EXPECT_TRUE(doc.EqualColumns); }},
        {"EQUALCOLUMNS=true", [](const PortalDocument& doc) { EXPECT_FALSE(doc.EqualColumns); }},
        {"LINKSTYLE=7", [](const PortalDocument& doc) { EXPECT_EQ(doc.LinkStyle, 7); }},
        {"Custom1=Liberation Serif", [](const PortalDocument& doc) { EXPECT_EQ(doc.CustomFont, "Liberation Serif"); }},
        {"CUSTOM1", [](const PortalDocument& doc) { EXPECT_TRUE(doc.SameContent(NewPortal())); }},
        {"=TRUE", [](const PortalDocument& doc) { EXPECT_TRUE(doc.SameContent(NewPortal())); }},
        {"COLUMNS=3", [](const PortalDocument& doc) { EXPECT_TRUE(doc.SameContent(NewPortal())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        PortalDocument doc = NewPortal();
        ApplySetting(doc, c.setting);
        c.check(doc);
    }
}

TEST(PortalFile, WriteIntoMissingFolderReportsAndReturnsFalse) {
    TempFolder folder;
    const auto path = folder / "no-such-folder" / "portal.kiv";
    RecordingNotices notices;
    EXPECT_FALSE(WritePortalFile(NewPortal(), path, notices));
    EXPECT_EQ(notices.Texts(RecordingNotices::Kind::Warning),
              std::vector<std::string>{"Error writing portal\r\n" + path.string() + "\r\nNo such file or directory"});
    // Writing does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(PortalFile, LabelCodeWithoutItsTextIsWrittenAsItsNumber) {
    PortalDocument doc = NewPortal();
    doc.AddTextLine("Weather");
    doc.Layout.Append(501);
    doc.Layout.Append(650);  // a hand-made file may name a label that does not exist
    const std::string text = PortalFileText(doc);
    // Label 501 is written as " 500 " followed by its text. Code 650 has no text, so it is written
    // alone as its number.
    EXPECT_NE(text.find("[LAYOUT]\r\n\r\n 500 \r\nWeather\r\n 650 \r\n\r\n"), std::string::npos);
}

// Every cut of a good file, and every byte of it replaced, ends in a whole read or one report.
TEST(PortalFile, DamagedFilesEndInAReadOrOneReport) {
    TempFolder folder;
    const auto path = folder / "damaged.kiv";
    for (const std::string& bytes : DamagedCopies(ReadBytes(Fixture("portal/rich-portal-utf8.kiv")))) {
        std::filesystem::remove(path);  // a fresh file each time: replacing one waits for the disk
        WriteBytes(path, bytes);
        RecordingNotices notices;
        PortalDocument doc;
        const bool read = ReadPortalFile(doc, path, notices);
        // A read that succeeds must report nothing, and a failed read exactly one notice.
        ASSERT_EQ(notices.messages.size(), read ? 0u : 1u) << bytes;
    }
}

}  // namespace
}  // namespace kiv
