/*
 * Tests the HTML page writer. It checks the small helpers that turn colours, font faces, column
 * counts and button forms into page text. It checks PageText, which builds the whole page from a
 * PortalDocument's layout codes, and WriteHTML, which saves that page to a path. Most tests take
 * PortalWithEntries, replace its code list with WithLayout, and compare either the whole file with
 * a fixture or only the table rows that LayoutPart cuts out. RecordingNotices collects what the
 * writer reports, so each test can demand no notice or exactly one error or warning. A refused
 * write must leave an existing file as it was.
 */
#include <gtest/gtest.h>

#include <random>

#include "html/PageWriter.h"
#include "portal/NewPortal.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;
using testing::WriteBytes;
using Kind = RecordingNotices::Kind;

// Each %% marks where the button's input goes. PageText fills in the default input, which is empty
// here, so the page shows value="".
const char* const SearchForm =
    "<form action=\"https://search.example/\">\r\n"
    "<input name=q value=\"%%\"><input type=submit value=Go>\r\n"
    "</form>";

// A new portal with one button, one link and one label.
PortalDocument PortalWithEntries() {
    // Defaults come first so fonts and colours are those of a new portal. The tests address the
    // three entries as codes 101, 301 and 501, and LayoutDisplayText names them the same way.
    PortalDocument doc;
    ResetToDefaults(doc);
    doc.Buttons.Append({"Web search", "", SearchForm});
    doc.Links.Append({"News", "https://news.example/"});
    doc.AddTextLine("Weather <b>today</b>");
    return doc;
}

// The document is taken by value and only its code list and column flag change, so one set of
// entries can serve many layouts.
PortalDocument WithLayout(PortalDocument doc, const std::vector<int32_t>& codes, bool equalColumns) {
    doc.Layout.Clear();
    for (int32_t code : codes) doc.Layout.Append(code);
    doc.EqualColumns = equalColumns;
    return doc;
}

// The lines of the page from the one after the table's opening line up to the footer row.
std::string LayoutPart(const std::string& page) {
    const std::string tableLine = "<TABLE BORDER=1 CELLPADDING=5 class=\"ptable\">\r\n";
    // The slice starts just after the outer table's opening line.
    const size_t start = page.find(tableLine) + tableLine.size();
    // The slice ends with the CRLF that closes the footer cell's opening line, so every expected
    // text ends in the COLSPAN part.
    const size_t end = page.find("\r\n", page.find("<TR><TD class=\"pfooter\"")) + 2;
    return page.substr(start, end - start);
}

// Each channel is clamped to 0..255 before it becomes two hex digits. For example, {-1, -32768,
// 16} gives 00, 00 and 10, which is #000010.
TEST(ColorToHtml, WritesSixUpperCaseHexDigits) {
    const struct {
        Color color;
        const char* html;
    } cases[] = {
        {{0, 0, 255}, "#0000FF"},      {{255, 255, 255}, "#FFFFFF"},   {{204, 0, 0}, "#CC0000"}, {{0, 0, 0}, "#000000"},
        {{15, 1, 160}, "#0F01A0"},     {{300, 256, 32767}, "#FFFFFF"},  // above 255 counts as 255
        {{-1, -32768, 16}, "#000010"},                                  // below 0 counts as 0
    };
    PortalDocument doc;
    for (const auto& c : cases) {
        // One document is reused, and only the LinkText slot changes between cases.
        doc.Colors[LinkText] = c.color;
        EXPECT_EQ(ColorToHtml(doc, LinkText), c.html);
    }
}

// The face is upper-cased before the lookup, so "courier" and "Arial" match. CUSTOM1 yields the
// document's CustomFont. Unknown faces and the empty face give "arial, sans-serif". The family
// strings are compared exactly, spaces included.
TEST(FontFamilyList, LooksUpTheFaceCodeInUpperCase) {
    PortalDocument doc;
    doc.CustomFont = "Gill Sans";
    const std::pair<std::string, std::string> cases[] = {
        {"TIMES", "times new roman, times, serif"},
        {"Arial", "arial, helvetica, sans-serif"},
        {"courier", "courier new, courier, monospace "},
        {"TAHOMA", "tahoma, arial, sans-serif"},
        {"verdana", "verdana, arial, helvetica, sans-serif"},
        {"custom1", "Gill Sans"},
        {"Helvetica", "arial, sans-serif"},
        {"", "arial, sans-serif"},
    };
    for (const auto& [face, family] : cases) EXPECT_EQ(FontFamilyList(doc, face), family) << face;
}

// Every column but the last gets 100 divided by the column count, and the last column gets what is
// left. With 5 breaks there are 6 columns: 100/6 = 16, so the last gets 100 - 5*16 = 20. With 6
// breaks there are 7 columns of 14, and the last gets 16.
TEST(CountColumns, GivesTheRestOfTheHundredToTheLastColumn) {
    const struct {
        int breaks;
        int16_t columns, width, lastWidth;
    } cases[] = {{0, 1, 100, 100}, {1, 2, 50, 50}, {2, 3, 33, 34}, {5, 6, 16, 20}, {6, 7, 14, 16}};
    for (const auto& c : cases) {
        PortalDocument doc;
        // One link code comes before the breaks, and each NewColumnCode then adds one column.
        doc.Layout.Append(301);
        for (int i = 0; i < c.breaks; ++i) doc.Layout.Append(NewColumnCode);
        const ColumnWidths widths = CountColumns(doc);
        EXPECT_EQ(widths.Columns, c.columns);
        EXPECT_EQ(widths.Width, c.width);
        EXPECT_EQ(widths.LastWidth, c.lastWidth);
    }
}

// Markers are matched left to right without overlapping, and inserted text is not searched again.
// So "%%%" with "Q" gives "Q%", and an input holding %% stays literal.
TEST(ButtonFormText, ReplacesEveryMarkerOnce) {
    const struct {
        const char* form;
        const char* input;
        const char* result;
    } cases[] = {
        {"<input value=\"%%\"><input value=\"%%\">", "", "<input value=\"\"><input value=\"\">"},
        {"a%%b%%c", "x%%y", "ax%%ybx%%yc"},  // replacement is not repeated
        {"%%%", "Q", "Q%"},
        {"no marker\r\nhere", "Q", "no marker\r\nhere"},
        {"%%\r\n%%", "news", "news\r\nnews"},
    };
    for (const auto& c : cases) EXPECT_EQ(ButtonFormText(c.form, c.input), c.result) << c.form;
}

TEST(WriteHTML, WritesTheWholePage) {
    TempFolder folder;
    const auto path = folder / "portal.htm";
    // The layout holds a button, a link, a space, a column break and a label, with equal columns
    // on, so every kind of cell is compared against the fixture.
    const PortalDocument doc = WithLayout(PortalWithEntries(), {101, 301, 910, 901, 501}, true);
    RecordingNotices notices;
    EXPECT_TRUE(WriteHTML(doc, path, notices));
    EXPECT_TRUE(notices.messages.empty());
    EXPECT_EQ(ReadBytes(path), ReadBytes(Fixture("html/new-portal-with-one-of-each.htm")));
}

TEST(WriteHTML, WritesUtf8) {
    TempFolder folder;
    PortalDocument doc = WithLayout(PortalWithEntries(), {}, false);
    // The title's UTF-8 bytes must reach the file unchanged, neither escaped nor re-encoded.
    doc.Title = "Caf\xC3\xA9 \xE6\xBC\xA2";
    RecordingNotices notices;
    EXPECT_TRUE(WriteHTML(doc, folder / "portal.htm", notices));
    EXPECT_NE(ReadBytes(folder / "portal.htm").find("<TITLE>Caf\xC3\xA9 \xE6\xBC\xA2</TITLE>\r\n"), std::string::npos);
}

TEST(PageText, LaysOutColumns) {
    const struct {
        const char* name;
        std::vector<int32_t> codes;
        bool equalColumns;
        // Rows run from the first cell up to the footer. With equal columns each cell gets
        // WIDTH=n%, and the remainder goes to the last cell (33, 33, 34). 901 closes one cell and
        // opens the next, so a trailing 901 leaves an empty last column. 910 writes <BR>. The
        // footer's COLSPAN equals the column count. A button becomes a small table around its
        // form.
        std::string lines;
    } cases[] = {
        {"empty layout", {}, false, "<TR><TD VALIGN=TOP>\r\n</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=1>\r\n"},
        {"empty layout, equal columns",
         {},
         true,
         "<TR><TD VALIGN=TOP WIDTH=100%>\r\n</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=1>\r\n"},
        {"three equal columns",
         {301, 901, 501, 901, 910},
         true,
         "<TR><TD VALIGN=TOP WIDTH=33%>\r\n"
         "<A class=\"plink\" HREF=\"https://news.example/\">News</A><BR>\r\n"
         "</TD><TD VALIGN=TOP WIDTH=33%>\r\n"
         "<DIV class=\"ptext\">Weather <b>today</b></DIV>\r\n"
         "</TD><TD VALIGN=TOP WIDTH=34%>\r\n"
         "<BR>\r\n"
         "</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=3>\r\n"},
        {"three columns sized by the browser",
         {301, 901, 501, 901, 910},
         false,
         "<TR><TD VALIGN=TOP>\r\n"
         "<A class=\"plink\" HREF=\"https://news.example/\">News</A><BR>\r\n"
         "</TD><TD VALIGN=TOP>\r\n"
         "<DIV class=\"ptext\">Weather <b>today</b></DIV>\r\n"
         "</TD><TD VALIGN=TOP>\r\n"
         "<BR>\r\n"
         "</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=3>\r\n"},
        {"a layout that ends with a new column",
         {301, 901},
         false,
         "<TR><TD VALIGN=TOP>\r\n"
         "<A class=\"plink\" HREF=\"https://news.example/\">News</A><BR>\r\n"
         "</TD><TD VALIGN=TOP>\r\n"
         "</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=2>\r\n"},
        {"the same link twice, with its default input",
         {101, 301, 301},
         false,
         "<TR><TD VALIGN=TOP>\r\n"
         "<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0>\r\n"
         "<TR class=\"plink\"><TD>Web search</TD></TR><TR><TD>\r\n"
         "<form action=\"https://search.example/\">\r\n"
         "<input name=q value=\"\"><input type=submit value=Go>\r\n"
         "</form>\r\n"
         "</TD></TR></TABLE><BR>\r\n"
         "<A class=\"plink\" HREF=\"https://news.example/\">News</A><BR>\r\n"
         "<A class=\"plink\" HREF=\"https://news.example/\">News</A><BR>\r\n"
         "</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=1>\r\n"},
        // Indexes beyond their tables, possible only in a hand-made file: nothing is written
        // for them and the page goes on.
        {"indexes beyond the tables",
         {107, 302, 502, 699, 299, 499, 301},
         false,
         "<TR><TD VALIGN=TOP>\r\n"
         "<A class=\"plink\" HREF=\"https://news.example/\">News</A><BR>\r\n"
         "</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=1>\r\n"},
    };
    for (const auto& c : cases) {
        RecordingNotices notices;
        // No notice is expected even for indexes past the tables, so such codes are skipped
        // quietly.
        const std::string page = PageText(WithLayout(PortalWithEntries(), c.codes, c.equalColumns), notices);
        EXPECT_EQ(LayoutPart(page), c.lines) << c.name;
        EXPECT_TRUE(notices.messages.empty()) << c.name;
    }
}

TEST(PageText, AnUnexpectedCodeEndsTheLayoutButNotThePage) {
    RecordingNotices notices;
    // 950 is not a known code. The writer reports it once and stops the layout, so label 501 after
    // it is never written.
    const std::string page = PageText(WithLayout(PortalWithEntries(), {301, 950, 501}, false), notices);
    EXPECT_EQ(notices.Texts(Kind::Error), std::vector<std::string>{"WriteHTML: Unexpected code: 950"});
    EXPECT_EQ(LayoutPart(page),
              "<TR><TD VALIGN=TOP>\r\n"
              "<A class=\"plink\" HREF=\"https://news.example/\">News</A><BR>\r\n"
              "</TD></TR>\r\n<TR><TD class=\"pfooter\" COLSPAN=1>\r\n");
    // 24 is the length of the closing line: 8 + 7 + 7 characters of tags plus CRLF. This shows the
    // page is finished after the layout stops.
    EXPECT_EQ(page.substr(page.size() - 24), "</TABLE></BODY></HTML>\r\n");
}

TEST(PageText, WritesFontLinesOnlyWhenSet) {
    PortalDocument doc = WithLayout(PortalWithEntries(), {}, false);
    // The Font fields are given as face, size, bold, italic. The size is written as given, so 0px
    // and -3px appear. Bold and italic lines appear only when their flag is true. CUSTOM1 resolves
    // to CustomFont.
    doc.Fonts[TitleFont] = Font{"COURIER", 20, false, true};
    doc.Fonts[LabelFont] = Font{"VERDANA", 0, true, true};
    doc.Fonts[FooterFont] = Font{"CUSTOM1", -3, false, false};
    doc.CustomFont = "Gill Sans";
    RecordingNotices notices;
    const std::string page = PageText(doc, notices);
    EXPECT_NE(page.find(".ptitle {\r\nfont-family: courier new, courier, monospace ;\r\nfont-size: 20px;\r\n"
                        "font-style: italic;\r\ncolor: #000000;\r\n"),
              std::string::npos);
    EXPECT_NE(page.find(".ptext {\r\nfont-family: verdana, arial, helvetica, sans-serif;\r\nfont-size: 0px;\r\n"
                        "font-weight: bold;\r\nfont-style: italic;\r\ntext-align: left;\r\n"),
              std::string::npos);
    EXPECT_NE(page.find(".pfooter {\r\nfont-family: Gill Sans;\r\nfont-size: -3px;\r\nbackground-color:"),
              std::string::npos);
}

TEST(PageText, WritesTheLinesOfEachLinkStyle) {
    // The expected lines are searched for between the a:active line and the end of the head, so
    // nothing else may sit there.
    const std::string activeLine = "a:active  { color: #FF3300; }\r\n";
    const std::string headEnd = "--></style></HEAD>\r\n";
    // Styles 1 to 3 add the lines shown. Style 0 and the values outside that range, 7 and -1, add
    // nothing.
    const std::pair<int16_t, std::string> cases[] = {
        {0, ""},
        {1, "a:hover { background-color: #CCCC99; }\r\n"},
        {2, "a { text-decoration: none; }\r\na:hover { background-color: #CCCC99; }\r\n"},
        {3, "a { text-decoration: none; }\r\na:hover { text-decoration: underline; }\r\n"},
        {7, ""},
        {-1, ""},
    };
    for (const auto& [style, lines] : cases) {
        PortalDocument doc = WithLayout(PortalWithEntries(), {}, false);
        doc.LinkStyle = style;
        RecordingNotices notices;
        EXPECT_NE(PageText(doc, notices).find(activeLine + lines + headEnd), std::string::npos) << style;
    }
}

TEST(WriteHTML, RefusesATitleFontOfSizeZeroAndWritesNothing) {
    TempFolder folder;
    const auto path = folder / "portal.htm";
    WriteBytes(path, "the page of the last save");
    PortalDocument doc = PortalWithEntries();
    // Only the title font is set to size 0 here. WriteHTML refuses with an Error, although
    // PageText itself writes a size of 0 for other fonts.
    doc.Fonts[TitleFont].Size = 0;
    RecordingNotices notices;
    EXPECT_FALSE(WriteHTML(doc, path, notices));
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].kind, Kind::Error);
    EXPECT_EQ(notices.messages[0].text, "Font size is 0");
    // The old file's bytes survive, so the refusal comes before anything is written.
    EXPECT_EQ(ReadBytes(path), "the page of the last save");
}

TEST(WriteHTML, APageBeyondItsBoundIsReportedAndNothingIsWritten) {
    // 39 KB of portal: a form of many "%%" times a long input, laid out 400 times, would need
    // tens of gigabytes of page.
    for (const bool modern : {false, true}) {
        SCOPED_TRACE(modern ? "modern page" : "classic page");
        PortalDocument doc;
        ResetToDefaults(doc);
        doc.ModernPage = modern;
        // 19000 '%' hold 9500 markers. Each marker takes a 20000-byte input, which gives
        // 190,000,000 bytes per button. Repeated over a full layout of 400 codes, that is about 76
        // GB.
        doc.Buttons.Append({"Search", std::string(20000, 'x'), std::string(19000, '%')});
        while (!doc.Layout.IsFull()) doc.Layout.Append(101);
        testing::TempFolder folder;
        const auto path = folder / "big.htm";
        testing::WriteBytes(path, "old page");
        testing::RecordingNotices notices;
        EXPECT_FALSE(WriteHTML(doc, path, notices));
        // The report gives the heading, the path and the PageTooLarge text, each separated by
        // CRLF, and the old page stays.
        EXPECT_EQ(notices.Last(), "Error writing HTML\r\n" + path.string() + "\r\n" + PageTooLarge);
        EXPECT_EQ(testing::ReadBytes(path), "old page");
        // PageText itself must keep the page within MaxPageBytes rather than grow without bound.
        EXPECT_LE(PageText(doc, notices).size(), MaxPageBytes);
    }
}

TEST(WriteHTML, ReportsAFolderThatDoesNotExist) {
    TempFolder folder;
    const auto path = folder / "no-such-folder" / "portal.htm";
    RecordingNotices notices;
    EXPECT_FALSE(WriteHTML(PortalWithEntries(), path, notices));
    ASSERT_EQ(notices.messages.size(), 1u);
    // A missing folder is a Warning, unlike the Errors above, and it ends with the system's
    // message text.
    EXPECT_EQ(notices.messages[0].kind, Kind::Warning);
    EXPECT_EQ(notices.messages[0].text, "Error writing HTML\r\n" + path.string() + "\r\nNo such file or directory");
    // The writer does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

// Whatever the document holds, the writer stays inside its tables (the tables throw on any
// access outside their count) and finishes the page.
TEST(PageText, NeverReadsOutsideATable) {
    // A fixed seed makes every run build the same 500 documents, so a failure repeats.
    std::mt19937 random(4711);
    // Both bounds are inclusive. For example, anyOf(-5, 1000) spans 1006 values.
    const auto anyOf = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    for (int round = 0; round < 500; ++round) {
        PortalDocument doc;
        for (int i = anyOf(0, 3); i > 0; --i) doc.Buttons.Append({"b", "%%", "%%"});
        for (int i = anyOf(0, 3); i > 0; --i) doc.Links.Append({"l", "u"});
        for (int i = anyOf(0, 3); i > 0; --i) doc.AddTextLine("t");
        // Codes from -5 to 1000 cover negative codes, unknown hundreds and indexes beyond the at
        // most three entries of each table.
        for (int i = anyOf(0, 40); i > 0; --i) doc.Layout.Append(anyOf(-5, 1000));
        // Channels from -400 to 400 exercise the clamping in ColorToHtml.
        for (Color& color : doc.Colors) color = Color{int16_t(anyOf(-400, 400)), int16_t(anyOf(-400, 400)), 0};
        doc.LinkStyle = static_cast<int16_t>(anyOf(-2, 6));
        doc.EqualColumns = round % 2 == 0;
        RecordingNotices notices;
        std::string page;
        ASSERT_NO_THROW(page = PageText(doc, notices));
        EXPECT_EQ(page.substr(page.size() - 24), "</TABLE></BODY></HTML>\r\n");
        // An unexpected code ends the layout, so one page can report at most one error.
        EXPECT_LE(notices.messages.size(), 1u);
    }
}

}  // namespace
}  // namespace kiv
