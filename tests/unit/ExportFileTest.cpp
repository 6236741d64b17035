/*
 * Checks exporting a portal's buttons and links to a library file and importing such files into
 * the library. Most tests export and read the file back through ExportAndReadBack, then compare
 * the entries that come back. Others compare the exact bytes written or the notices given. Import
 * tests check the library counts that ImportLibraryFile reports after every import, failed ones
 * too. CountText gives the singular and plural wording used in those notices.
 */
#include <gtest/gtest.h>

#include "library/CountText.h"
#include "library/ExportFile.h"
#include "library/LibraryFile.h"
#include "library/LibraryImport.h"
#include "portal/NewPortal.h"
#include "session/AppState.h"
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
using testing::WriteBytes;
using Kind = RecordingNotices::Kind;

// The form spans three CRLF lines and holds "%%", so exports must carry multi-line HTML and
// percent signs through unchanged.
const char* const SearchForm =
    "<form action=\"https://search.example/\">\r\n"
    "<input name=q value=\"%%\">\r\n"
    "</form>";

// Exports the document and reads the file back into an empty library.
LibraryTables ExportAndReadBack(const PortalDocument& doc) {
    TempFolder folder;
    RecordingNotices notices;
    EXPECT_TRUE(WriteExportFile(doc, folder / "Links.zel", notices)) << notices.Last();
    LibraryTables library;
    std::string errorDetail;
    // A failed write or read is reported with the last notice, but the library is still returned,
    // possibly empty, so the callers' count assertions catch it too.
    EXPECT_TRUE(LoadLibraryFile(library, folder / "Links.zel", true, errorDetail, notices)) << notices.Last();
    return library;
}

TEST(CountText, TakesTheSingularOnlyForOne) {
    EXPECT_EQ(CountText(0, "link", "links"), "0 links");
    EXPECT_EQ(CountText(1, "link", "links"), "1 link");
    EXPECT_EQ(CountText(2, "button", "buttons"), "2 buttons");
    EXPECT_EQ(CountText(400, "link", "links"), "400 links");
}

TEST(WriteExportFile, WritesAnEmptyPortalAsVersionAndEmptyLinks) {
    TempFolder folder;
    RecordingNotices notices;
    const auto path = folder / "Links.zel";
    EXPECT_TRUE(WriteExportFile(NewPortal(), path, notices));
    // An empty portal still gets the version line, the links header and the blank line ending that
    // section, but no button section.
    EXPECT_EQ(ReadBytes(path), "753\r\n[LINKS]\r\n\r\n");
    // Zero takes the plural for both counts, so the notice reads "0 buttons and 0 links".
    EXPECT_EQ(notices.Texts(Kind::Info),
              std::vector<std::string>{"Exported 0 buttons and 0 links to " + path.string()});
}

TEST(WriteExportFile, WritesButtonsThenLinksAndReplacesAnOldFile) {
    TempFolder folder;
    const auto path = folder / "Links.zel";
    // The old content is longer than the new export, so an exact match below shows the file is
    // truncated, not overwritten in place.
    WriteBytes(path, "an older export that is longer than the new one\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    PortalDocument doc = NewPortal();
    doc.Buttons.Append({"Web search", "", SearchForm});
    doc.Links.Append({"News", "https://news.example/"});
    RecordingNotices notices;
    EXPECT_TRUE(WriteExportFile(doc, path, notices));
    // A button is its header, description, second field line (empty here), its form lines and a
    // blank line. Links follow under one header as description and URL pairs, closed by a blank
    // line.
    EXPECT_EQ(ReadBytes(path),
              "753\r\n"
              "[BUTTON]\r\nWeb search\r\n\r\n"
              "<form action=\"https://search.example/\">\r\n<input name=q value=\"%%\">\r\n</form>\r\n\r\n"
              "[LINKS]\r\nNews\r\nhttps://news.example/\r\n\r\n");
    EXPECT_EQ(notices.Texts(Kind::Info), std::vector<std::string>{"Exported 1 button and 1 link to " + path.string()});
}

// Values that the field reader would cut or change on their own line come back whole; what
// the format cannot carry at all comes back as close as it can.
TEST(WriteExportFile, AwkwardValuesReadBackWhole) {
    const struct {
        std::string value;
        std::string readBack;
    } cases[] = {
        {"Rain, sun and wind", "Rain, sun and wind"},
        {"  two leading blanks", "  two leading blanks"},
        {"\ta leading tab", "\ta leading tab"},
        {"trailing blanks  ", "trailing blanks  "},
        {",", ","},
        {"a \"quoted\" word", "a \"quoted\" word"},
        {"[News] Daily", "[News] Daily"},                                // its description is split at the prefix below
        {"Caf\xC3\xA9, \xE2\x82\xAC 5", "Caf\xC3\xA9, \xE2\x82\xAC 5"},  // fits Windows-1252
        {"\xE6\xBC\xA2\xE5\xAD\x97, kanji", "\xE6\xBC\xA2\xE5\xAD\x97, kanji"},  // the file goes UTF-8
        // A quoted value ends at the next double quote: one inside it goes out as &quot;.
        {"\"Best\" recipes", "&quot;Best&quot; recipes"},
        {"say \"hi\", then go", "say &quot;hi&quot;, then go"},
        {" \"x\"", " &quot;x&quot;"},
        // A one-line value cannot hold a line break.
        {"two\r\nlines", "two lines"},
        {"a\nb\rc", "a b c"},
    };
    PortalDocument doc = NewPortal();
    for (const auto& c : cases) {
        // Each value goes into every field of one button and one link, so one case covers
        // description, default input, form and URL at once.
        doc.Buttons.Append({c.value, c.value, "<form>" + c.value + "</form>"});
        doc.Links.Append({c.value, c.value});
    }
    const LibraryTables library = ExportAndReadBack(doc);

    ASSERT_EQ(library.LibraryButtons.Count(), doc.Buttons.Count());
    ASSERT_EQ(library.LibraryLinks.Count(), doc.Links.Count());
    // Library tables are indexed from 1, and the entries come back in the order they were
    // appended.
    int index = 1;
    for (const auto& c : cases) {
        // Import splits a category prefix off a description, so "[News] Daily" yields a category
        // plus the rest. The expected description is worked out with the same split, while default
        // input and URL keep the whole text.
        const SplitText description = SplitCategoryPrefix(c.readBack);
        const LibraryButton& button = library.LibraryButtons[index];
        EXPECT_EQ(button.Description, description.Text) << c.value;
        EXPECT_EQ(button.Category, description.Category) << c.value;
        EXPECT_EQ(button.DefaultInput, c.readBack) << c.value;
        const LibraryLink& link = library.LibraryLinks[index];
        EXPECT_EQ(link.Description, description.Text) << c.value;
        EXPECT_EQ(link.Url, c.readBack) << c.value;
        ++index;
    }
}

TEST(WriteExportFile, EmptyValuesKeepTheirPlace) {
    PortalDocument doc = NewPortal();
    doc.Buttons.Append({"", "", ""});
    doc.Buttons.Append({"Second", "", "<form>"});
    doc.Links.Append({"", ""});  // an empty description would end the links section
    doc.Links.Append({"After", "https://after.example/"});
    const LibraryTables library = ExportAndReadBack(doc);

    ASSERT_EQ(library.LibraryButtons.Count(), 2);
    // An empty button comes back empty with category OTHER, and the button after it is still read
    // in its place.
    EXPECT_EQ(library.LibraryButtons[1], (LibraryButton{"", "", "", "OTHER"}));
    EXPECT_EQ(library.LibraryButtons[2], (LibraryButton{"Second", "", "<form>", "OTHER"}));
    ASSERT_EQ(library.LibraryLinks.Count(), 2);
    // The empty link description comes back as one blank, so it did not end the section; its empty
    // URL stays empty.
    EXPECT_EQ(library.LibraryLinks[1], (LibraryLink{" ", "", "OTHER"}));
    EXPECT_EQ(library.LibraryLinks[2], (LibraryLink{"After", "https://after.example/", "OTHER"}));
}

TEST(WriteExportFile, LeavesEmptyLinesOutOfAForm) {
    PortalDocument doc = NewPortal();
    // Blank lines inside the form mix CRLF and LF, and the form ends with a line break.
    doc.Buttons.Append({"Search", "", "<form>\r\n\r\n<input name=q>\n\n</form>\r\n"});
    doc.Links.Append({"After", "https://after.example/"});
    const LibraryTables library = ExportAndReadBack(doc);
    ASSERT_EQ(library.LibraryButtons.Count(), 1);
    // The blank lines are dropped, the LF becomes CRLF and the trailing break is gone; the link
    // that follows still reads back, so the section did not end early.
    EXPECT_EQ(library.LibraryButtons[1].FormHtml, "<form>\r\n<input name=q>\r\n</form>");
    ASSERT_EQ(library.LibraryLinks.Count(), 1);
    EXPECT_EQ(library.LibraryLinks[1].Description, "After");
}

TEST(WriteExportFile, DeletedEntriesComeBackDeleted) {
    PortalDocument doc = NewPortal();
    doc.Buttons.Append({"Search", "", SearchForm});
    // An empty button is marked deleted so that the deleted entry still keeps its place and is
    // counted.
    doc.Buttons.Append({});
    MarkDeleted(doc.Buttons[2]);
    doc.Links.Append({});
    MarkDeleted(doc.Links[1]);
    doc.Links.Append({"News", "https://news.example/"});
    const LibraryTables library = ExportAndReadBack(doc);
    ASSERT_EQ(library.LibraryButtons.Count(), 2);
    EXPECT_EQ(library.LibraryButtons[2].Description, DeletedMarker);
    ASSERT_EQ(library.LibraryLinks.Count(), 2);
    // A deleted link comes back with DeletedMarker as both description and URL, and the link after
    // it keeps its place.
    EXPECT_EQ(library.LibraryLinks[1], (LibraryLink{DeletedMarker, DeletedMarker, "OTHER"}));
    EXPECT_EQ(library.LibraryLinks[2].Description, "News");
}

TEST(WriteExportFile, ReportsAFolderThatDoesNotExist) {
    TempFolder folder;
    const auto path = folder / "no-such-folder" / "Links.zel";
    PortalDocument doc = NewPortal();
    doc.Links.Append({"News", "https://news.example/"});
    RecordingNotices notices;
    EXPECT_FALSE(WriteExportFile(doc, path, notices));
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].kind, Kind::Warning);
    // The warning is three CRLF-separated lines: a heading, the path and the system's error text.
    EXPECT_EQ(notices.messages[0].text,
              "Error exporting links and buttons\r\n" + path.string() + "\r\nNo such file or directory");
    // The write does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(ImportLibraryFile, AddsTheFileAndCountsTheWholeLibrary) {
    TempFolder folder;
    AppState state;
    ResetToDefaults(state.Document);
    state.Document.Buttons.Append({"Web search", "", SearchForm});
    state.Document.Links.Append({"News", "https://news.example/"});
    RecordingNotices notices;
    ASSERT_TRUE(WriteExportFile(state.Document, folder / "Links.zel", notices));
    // The sample library holds 1 button and 3 links: each import adds the exported 1 and 1, giving
    // the 2 and 4 in the first notice below.
    ASSERT_TRUE(LoadLibraryFile(state.Library, Fixture("library/sample-library.zel"), true, state.Document.ErrorDetail,
                                notices));
    notices.Clear();

    EXPECT_TRUE(ImportLibraryFile(state.Library, state.Document.ErrorDetail, folder / "Links.zel", notices));
    // The same file imported twice adds its entries twice, so the counts go from 2 and 4 to 3 and
    // 5.
    EXPECT_TRUE(ImportLibraryFile(state.Library, state.Document.ErrorDetail, folder / "Links.zel", notices));
    EXPECT_EQ(notices.Texts(Kind::Info), (std::vector<std::string>{"The library has 2 buttons and 4 links.",
                                                                   "The library has 3 buttons and 5 links."}));
    // The fifth link is the second imported copy, with category OTHER because its description had
    // no prefix.
    EXPECT_EQ(state.Library.LibraryLinks[5], (LibraryLink{"News", "https://news.example/", "OTHER"}));
    EXPECT_EQ(state.Library.Categories.Count(), 3);
}

TEST(ImportLibraryFile, CountsTheLibraryAfterAFailedImportToo) {
    TempFolder folder;
    // The first line is 725 rather than the 753 that an export writes, and the import rejects it
    // as the wrong file type.
    WriteBytes(folder / "portal.kiv", "725\r\n");
    AppState state;
    state.Library.LibraryLinks.Append({"Kept", "https://kept.example/", "OTHER"});
    RecordingNotices notices;

    // The failed import leaves the link already in the library, records its reason in ErrorDetail
    // and warns before giving the count.
    EXPECT_FALSE(ImportLibraryFile(state.Library, state.Document.ErrorDetail, folder / "portal.kiv", notices));
    EXPECT_EQ(state.Document.ErrorDetail, "Wrong file type");
    ASSERT_EQ(notices.messages.size(), 2u);
    EXPECT_EQ(notices.messages[0].kind, Kind::Warning);
    EXPECT_EQ(notices.messages[0].text,
              "Error importing file:\r\n" + (folder / "portal.kiv").string() + "\r\nWrong file type");
    EXPECT_EQ(notices.messages[1].kind, Kind::Info);
    // A count of one takes the singular, so the notice says "1 link".
    EXPECT_EQ(notices.messages[1].text, "The library has 0 buttons and 1 link.");
}

}  // namespace
}  // namespace kiv
