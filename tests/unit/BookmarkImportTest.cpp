// Bookmarks into the library, into a new portal, and the portal back out as bookmarks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextFile.h"
#include "html/PageWriter.h"
#include "library/BookmarkExport.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/HtmlOfPlainText.h"
#include "library/LibraryFile.h"
#include "portal/IconStore.h"
#include "portal/PortalDocument.h"
#include "support/Bookmarks.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::FolderOf;
using testing::ReadBytes;
using testing::RecordingNotices;
using testing::TempFolder;

// Reads a fixture under bookmarks/ and parses it. A parse failure fails the test with the detail,
// yet the partial result is still returned.
BookmarkFile FixtureBookmarks(const std::string& name) {
    BookmarkFile bookmarks;
    std::string detail;
    EXPECT_TRUE(ParseBookmarks(ReadBytes(Fixture("bookmarks/" + name)), bookmarks, detail)) << detail;
    return bookmarks;
}

// Every folder that has links, each with its share of the portal's room: the input that the portal
// builder and the export tests use.
std::vector<FolderShare> All(const BookmarkFile& bookmarks) { return ShareRoom(FoldersWithLinks(bookmarks.Folders)); }

// The pointers point into the caller's vector, which must outlive them and must not grow while
// they are used.
std::vector<const BookmarkFolder*> PointersTo(const std::vector<BookmarkFolder>& folders) {
    std::vector<const BookmarkFolder*> pointers;
    for (const BookmarkFolder& folder : folders) pointers.push_back(&folder);
    return pointers;
}

// Builds one folder per count, named f0, f1 and so on, in the order the counts are given.
std::vector<BookmarkFolder> FoldersOfSizes(const std::vector<int>& links) {
    std::vector<BookmarkFolder> folders;
    for (size_t i = 0; i < links.size(); ++i) folders.push_back(FolderOf({"f" + std::to_string(i)}, links[i]));
    return folders;
}

TEST(BookmarkImport, CategoryKeysFollowTheLibraryFormat) {
    // Letters are upper-cased and each run of other characters becomes one underscore, with none
    // left at the ends. A name that leaves nothing gives BOOKMARKS, and a long one is cut to 24
    // characters.
    EXPECT_EQ(CategoryKeyFor("News / Tech"), "NEWS_TECH");
    EXPECT_EQ(CategoryKeyFor("Café & Kultur"), "CAF_KULTUR");
    EXPECT_EQ(CategoryKeyFor("[x]"), "X");
    EXPECT_EQ(CategoryKeyFor("日本"), "BOOKMARKS");
    EXPECT_EQ(CategoryKeyFor(std::string(100, 'a')).size(), 24u);
}

TEST(BookmarkImport, FoldersBecomeCategoriesAndTheMessageSaysWhatWasSkipped) {
    LibraryTables library;
    // Takes the key the first Chrome folder would get, so the import must fall back to
    // BOOKMARKS_BAR_2 while keeping the folder's name.
    library.Categories.Append({"BOOKMARKS_BAR", "Something else"});  // the key is taken
    const BookmarkImportCounts counts = AddBookmarksToLibrary(FixtureBookmarks("chrome.html"), library);
    EXPECT_EQ(counts.LinksAdded, 4);
    EXPECT_EQ(counts.CategoriesAdded, 3);
    // Tables are indexed from 1: the taken entry is [1], and the three new categories are [2] to
    // [4].
    ASSERT_EQ(library.Categories.Count(), 4);
    EXPECT_EQ(library.Categories[2], (CategoryEntry{"BOOKMARKS_BAR_2", "Bookmarks bar"}));
    EXPECT_EQ(library.Categories[3], (CategoryEntry{"BOOKMARKS_BAR_NEWS", "Bookmarks bar / News"}));
    // AllCategories stays the separate entry with an empty key and is not counted in Categories.
    EXPECT_EQ(library.AllCategories, (CategoryEntry{"", "All"}));
    // Titles become HTML text that reads the same, as every description of the library is.
    EXPECT_EQ(library.LibraryLinks[2],
              (LibraryLink{"Daily &lt;Paper>", "https://paper.example.com/", "BOOKMARKS_BAR_NEWS"}));
    // 4 of the fixture's 6 links are added. The second line of the report, after CRLF, names why
    // the other 2 were skipped.
    EXPECT_EQ(BookmarkImportReport(counts),
              "Added 4 links and 3 categories to the library.\r\nSkipped 2 links: 2 not web or file addresses.");

    // Again: the categories are found by name and nothing is added twice.
    const BookmarkImportCounts again = AddBookmarksToLibrary(FixtureBookmarks("chrome.html"), library);
    // A second import finds each category by its name and each link as already present, so 4
    // repeats and 2 non-web links make 6 skipped.
    EXPECT_EQ(library.LibraryLinks.Count(), 4);
    EXPECT_EQ(BookmarkImportReport(again),
              "Added 0 links and 0 categories to the library.\r\n"
              "Skipped 6 links: 2 not web or file addresses, 4 already in the library.");
}

TEST(BookmarkImport, AFullLibraryStopsTheImportAndKeepsWhatItHad) {
    LibraryTables library;
    // Fills the link table to 2 short of MaxLibraryLinks, so exactly 2 more links fit.
    for (int i = 0; i < MaxLibraryLinks - 2; ++i) library.LibraryLinks.Append({"x", "https://x.example/", "OTHER"});
    // Snapshot used to check that the links already in the library are left untouched and in their
    // order.
    const LibraryTables before = library;
    BookmarkFile bookmarks;
    bookmarks.Folders = {FolderOf({"a"}, 3), FolderOf({"b"}, 4)};
    // Folder a's 3 links give 2 added and 1 left out; all 4 of folder b's are left out, making 5.
    const BookmarkImportCounts counts = AddBookmarksToLibrary(bookmarks, library);
    EXPECT_EQ(counts.LinksAdded, 2);
    EXPECT_EQ(counts.LeftOut, 5);
    EXPECT_EQ(library.Categories.Count(), 1);  // "b" got no category: none of its links fit
    // The old links keep their places; the new ones come after them.
    EXPECT_TRUE(std::equal(before.LibraryLinks.begin(), before.LibraryLinks.end(), library.LibraryLinks.begin()));
    // The count of one is reported in the singular.
    EXPECT_EQ(BookmarkImportReport(counts),
              "Added 2 links and 1 category to the library.\r\nThe library is full: 5 links were left out.");

    LibraryTables categoriesFull;
    for (int i = 0; i < MaxCategories; ++i) categoriesFull.Categories.Append({"K" + std::to_string(i), "k"});
    // With every category slot taken no folder can get a category, so all 7 links are left out
    // even though the link table is empty.
    EXPECT_EQ(AddBookmarksToLibrary(bookmarks, categoriesFull).LeftOut, 7);
}

TEST(BookmarkImport, TheWrittenLibraryReadsBackTheSame) {
    TempFolder folder;
    RecordingNotices notices;
    LibraryTables library;
    std::string detail;
    // Loads the sample library, adds the Firefox bookmarks and a link whose description and
    // address hold commas and quotes, then writes the library and reads it back.
    ASSERT_TRUE(LoadLibraryFile(library, Fixture("library/sample-library.zel"), true, detail, notices));
    AddBookmarksToLibrary(FixtureBookmarks("firefox.html"), library);
    library.LibraryLinks.Append({"A, \"quoted\" one", "https://a.example/?x=1,2", "OTHER"});
    ASSERT_TRUE(WriteLibraryFile(library, folder / "lib.zel", notices));
    LibraryTables read;
    ASSERT_TRUE(LoadLibraryFile(read, folder / "lib.zel", true, detail, notices)) << detail;
    EXPECT_TRUE(read.LibraryButtons == library.LibraryButtons);
    EXPECT_TRUE(read.Categories == library.Categories);
    ASSERT_EQ(read.LibraryLinks.Count(), library.LibraryLinks.Count());
    // Starts at 1 because tables are indexed from 1, and stops before the last link, which is
    // checked apart because its description changes.
    for (int i = 1; i < read.LibraryLinks.Count(); ++i) EXPECT_EQ(read.LibraryLinks[i], library.LibraryLinks[i]);
    // A double quote cannot stand inside a quoted value; it comes back as the page shows it.
    EXPECT_EQ(read.LibraryLinks[read.LibraryLinks.Count()].Description, "A, &quot;quoted&quot; one");
}

// A library file keeps the icons of its sites in a store beside it, as a portal does; reading one
// into a library adds the icons of sites it has none for. A damaged store costs only icons.
TEST(BookmarkImport, ALibraryFileCarriesTheIconsOfItsSites) {
    // An eight-byte prefix; each site's icon appends its own word so that the stored icons differ.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8);
    TempFolder folder;
    RecordingNotices notices;
    LibraryTables library;
    library.LibraryLinks.Append({"News", "https://www.news.example/", "NEWS"});
    library.LibraryLinks.Append({"Later", "https://later.example/", "NEWS"});
    library.LibraryButtons.Append(
        {"Find", "", "<form action=\"https://find.example/s\"><input type=\"text\" name=\"q\" value=\"%%\"></form>",
         "S"});
    library.Icons = {{"news.example", png + "news"}, {"find.example", png + "find"}, {"gone.example", png + "gone"}};
    library.IconAddresses = {{"later.example", "https://cdn.example/later.ico"}};
    // Writing links.zel also writes links.icons beside it, holding only the icons of sites the
    // library uses, plus the icon addresses.
    ASSERT_TRUE(WriteLibraryFile(library, folder / "links.zel", notices));
    EXPECT_EQ(ReadBytes(folder / "links.icons"),
              IconStoreText({{"news.example", png + "news"}, {"find.example", png + "find"}}, library.IconAddresses));

    LibraryTables into;
    into.Icons = {{"news.example", png + "mine"}};
    std::string detail;
    // The library being loaded into already has a news.example icon and keeps it; only
    // find.example's is added, and the icon addresses are taken over as they are.
    ASSERT_TRUE(LoadLibraryFile(into, folder / "links.zel", false, detail, notices));
    EXPECT_EQ(into.Icons, (IconMap{{"news.example", png + "mine"}, {"find.example", png + "find"}}));
    EXPECT_EQ(into.IconAddresses, library.IconAddresses);
    EXPECT_TRUE(notices.messages.empty());

    // Replaces the store with one the reader refuses. The links still load, the icons are dropped,
    // and one warning names the store and the reason.
    testing::WriteBytes(folder / "links.icons", "KIVICONS 9\r\n");
    ASSERT_TRUE(LoadLibraryFile(into, folder / "links.zel", true, detail, notices));
    EXPECT_EQ(into.LibraryLinks.Count(), 2);
    // After this load no icon is left, including those the library held before it.
    EXPECT_TRUE(into.Icons.empty());
    EXPECT_EQ(notices.Texts(RecordingNotices::Kind::Warning),
              std::vector<std::string>{"The site icons in " + (folder / "links.icons").string() +
                                       " could not be read (this is not an icon store); the links concerned "
                                       "show their letters instead."});

    // A portal of the same name beside it keeps its own icons in that store.
    notices.Clear();
    // A portal file with the same base name claims links.icons. Writing the library then leaves
    // that store alone and warns, while the write itself still succeeds.
    testing::WriteBytes(folder / "links.kiv", "portal");
    testing::WriteBytes(folder / "links.icons", "the portal's icons");
    ASSERT_TRUE(WriteLibraryFile(library, folder / "links.zel", notices));
    EXPECT_EQ(ReadBytes(folder / "links.icons"), "the portal's icons");
    EXPECT_EQ(notices.Texts(RecordingNotices::Kind::Warning),
              std::vector<std::string>{"The site icons were not written beside " + (folder / "links.zel").string() +
                                       ": " + (folder / "links.icons").string() + " is the icon store of the portal " +
                                       (folder / "links.kiv").string() + "."});
}

TEST(BookmarkPortal, ColumnsComeOutAboutEquallyLongInTheFoldersOrder) {
    // Each case gives the folders' link counts and the number of folders expected in each column,
    // at most four columns. Each folder lands whole in one column.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{}, {}},
        {{5}, {1}},
        {{3, 3}, {1, 1}},
        {{10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 3, 3, 4}},
        {{20, 20, 20, 20, 20, 20, 20, 20}, {2, 2, 2, 2}},
        {{40, 1, 1, 1, 1, 1}, {1, 1, 2, 2}},
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {3, 3, 3, 3}},
    };
    for (const auto& [links, expected] : cases) {
        const std::vector<BookmarkFolder> folders = FoldersOfSizes(links);
        EXPECT_EQ(SpreadOverColumns(ShareRoom(PointersTo(folders))), expected) << ::testing::PrintToString(links);
    }
}

TEST(BookmarkPortal, RoomCountsLinksLabelsAndColumnBreaks) {
    // An empty portal has room for 199 links, 100 labels and 400 layout entries.
    EXPECT_EQ(EmptyPortalRoom(), (PortalRoom{199, 100, 400}));
    std::vector<BookmarkFolder> folders{FolderOf({"a"}, 150), FolderOf({"b"}, 60), FolderOf({"c"}, 49)};
    // Shares of 150, 0 and 49 use all 199 links and 2 labels (the empty share gets none) and 1
    // column break, so entries left are 400 - 2 - 199 - 1.
    EXPECT_EQ(RoomLeft({{&folders[0], 150}, {&folders[1], 0}, {&folders[2], 49}}),
              (PortalRoom{0, 98, 400 - 2 - 199 - 1}));
    // 150 + 60 = 210 links exceed the 199 available.
    EXPECT_FALSE(Fits(RoomLeft({{&folders[0], 150}, {&folders[1], 60}})));
}

// Whole folders first, in order; then the room left goes to the others, in order, their first
// links. A 320-link folder on an empty portal and on a nearly full one.
TEST(BookmarkPortal, AFolderTooBigForTheRoomLeftIsTakenInPart) {
    // For {120, 60, 50, 9}: 120 and 60 fit whole (180), 50 does not, 9 does (189), and the 10
    // links left go to the 50-link folder. For {320, 320, 5}, the 5 go first, the first 320-link
    // folder gets the remaining 194, and the second gets none.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {{320}, {199}},
        {{187, 320}, {187, 12}},
        {{320, 187}, {12, 187}},  // the whole folder keeps its place and its links
        {{150, 60, 49}, {150, 0, 49}},
        {{120, 60, 50, 9}, {120, 60, 10, 9}},
        {{320, 320, 5}, {194, 0, 5}},
    };
    for (const auto& [links, expected] : cases) {
        const std::vector<BookmarkFolder> folders = FoldersOfSizes(links);
        const std::vector<FolderShare> shares = ShareRoom(PointersTo(folders));
        std::vector<int> taken;
        for (const FolderShare& share : shares) taken.push_back(share.Links);
        EXPECT_EQ(taken, expected) << ::testing::PrintToString(links);
        // Whatever the split, the shares must never exceed the portal's room.
        EXPECT_TRUE(Fits(RoomLeft(shares)));
    }
    const std::vector<BookmarkFolder> nearlyFull = FoldersOfSizes({187, 320});
    const std::vector<FolderShare> shares = ShareRoom(PointersTo(nearlyFull));
    // ShareText gives the folder's name in quotes, how many of its links fit, and how many stay
    // out.
    EXPECT_EQ(ShareText(shares[1]), "\"f1\": 12 of 320 links fit; 308 stay out.");
    PortalDocument doc;
    BuildBookmarkPortal(doc, shares, "Bookmarks");
    // f0's 187 links and f1's 12 fill all 199 link places.
    EXPECT_EQ(doc.Links.Count(), 199);
    // The last link belongs to f1; its address ends in 12, since only a folder's first links are
    // taken.
    EXPECT_EQ(doc.Links[199].Url, "https://f1.example/12");  // its first links

    std::vector<BookmarkFolder> labels;
    // 120 one-link folders each need a label, so only 100 of them, the label limit, get their link
    // in.
    for (int i = 0; i < 120; ++i) labels.push_back(FolderOf({"l" + std::to_string(i)}, 1));
    EXPECT_EQ(SharesWithLinks(ShareRoom(PointersTo(labels))).size(), 100u);  // as many as there are labels
}

// The browsers' own exports: the title the file names and the headings without the root that
// every folder shares.
TEST(BookmarkPortal, HeadingsLeaveOutTheSharedRootAndTheTitleComesFromTheFile) {
    // One fixture with the portal title expected from it and the headings of its folders that have
    // links.
    struct Case {
        const char* file;
        std::string title;
        std::vector<std::string> headings;
    };
    const std::vector<Case> cases = {
        {"firefox.html",
         "Bookmarks Menu",
         {"Bookmarks", "Bookmarks Toolbar", "Bookmarks Toolbar / Tech", "Other Bookmarks"}},
        {"chrome.html", "Bookmarks", {"Bookmarks bar", "Bookmarks bar / News", "Other bookmarks"}},
        {"edge.html", "Bookmarks", {"Favorites bar", "Café & Kultur"}},
        {"safari.html", "Bookmarks", {"Favorites", "BookmarksBar", "Reading List", "Bookmarks"}},
        {"brave.html", "Bookmarks", {"Bookmarks"}},  // links right in the root: its own name
        {"vivaldi.html", "Bookmarks", {"Speed Dial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const BookmarkFile bookmarks = FixtureBookmarks(c.file);
        EXPECT_EQ(bookmarks.Title, c.title);
        EXPECT_EQ(HeadingsOf(SharesWithLinks(All(bookmarks))), c.headings);
    }
    // Chrome's toolbar folder alone.
    const BookmarkFile chrome = FixtureBookmarks("chrome.html");
    std::vector<const BookmarkFolder*> toolbar;
    for (const BookmarkFolder& folder : chrome.Folders)
        if (folder.Names.front() == "Bookmarks bar") toolbar.push_back(&folder);
    // With only the toolbar's folders, the shared first name stays on the root folder's heading
    // and is dropped from the nested one's.
    EXPECT_EQ(HeadingsOf(ShareRoom(toolbar)), (std::vector<std::string>{"Bookmarks bar", "News"}));

    // A title from <TITLE> when there is no heading, "Bookmarks" when there is neither.
    const std::vector<std::pair<std::string, std::string>> titles = {
        {"<TITLE>Mine</TITLE><DL><DT><A HREF=\"https://a.example/\">a</A></DL>", "Mine"},
        {"<TITLE>Mine</TITLE><H1>Menu &amp; more</H1>", "Menu & more"},
        {"<DL><DT><A HREF=\"https://a.example/\">a</A></DL>", "Bookmarks"},
    };
    for (const auto& [body, title] : titles) {
        BookmarkFile bookmarks;
        std::string detail;
        // Each body gets the doctype prepended, since without it the text is not read as
        // bookmarks.
        ASSERT_TRUE(ParseBookmarks("<!DOCTYPE NETSCAPE-Bookmark-file-1>" + body, bookmarks, detail));
        EXPECT_EQ(bookmarks.Title, title) << body;
    }
}

TEST(BookmarkPortal, TheNewPortalHoldsALabelAndTheLinksOfEachFolder) {
    const BookmarkFile bookmarks = FixtureBookmarks("vivaldi.html");
    PortalDocument doc;
    doc.Title = "Old";
    doc.Links.Append({"old", "https://old.example/"});
    BuildBookmarkPortal(doc, All(bookmarks), bookmarks.Title);
    // Building replaces the document's earlier title, links and labels; Vivaldi's one folder with
    // links gives one label.
    EXPECT_EQ(doc.Title, "Bookmarks");
    EXPECT_EQ(doc.TextLines.Count(), 1);
    EXPECT_EQ(doc.TextLines[1], "Speed Dial");
    // Links are indexed from 1, and the old link at [1] is gone.
    EXPECT_EQ(doc.Links[1], (Link{"Notes \u2014 local", "file:///home/ann/notes.html"}));

    const BookmarkFile chrome = FixtureBookmarks("chrome.html");
    BuildBookmarkPortal(doc, All(chrome), chrome.Title);
    // Rebuilding from Chrome discards Vivaldi's content again; the second label keeps the full
    // path because Chrome's folders share no root.
    EXPECT_EQ(doc.TextLines[2], "Bookmarks bar / News");
    EXPECT_EQ(doc.Links[2], (Link{"Daily &lt;Paper>", "https://paper.example.com/"}));
    const std::vector<int32_t> layout(doc.Layout.begin(), doc.Layout.end());
    // In these codes each 5xx is a label and each 3xx a link, with the last digits their index
    // from 1; 901 separates the three folders' columns.
    EXPECT_EQ(layout, (std::vector<int32_t>{501, 301, 901, 502, 302, 303, 901, 503, 304}));
}

// Only what a browser would read as markup is escaped, so the editor shows what the user reads.
TEST(BookmarkPortal, PlainTextBecomesHtmlThatReadsTheSame) {
    // & is escaped only where what follows is a character reference a browser knows, named (even
    // without ;) or numeric; < only where it opens a tag or comment. PlainTextOfHtml must undo
    // each case exactly.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Domain & IP", "Domain & IP"},
        {"AT&T", "AT&T"},
        {"R&D;", "R&D;"},
        {"&copy; 2024", "&amp;copy; 2024"},
        {"&amp;", "&amp;amp;"},
        {"&copy2024", "&amp;copy2024"},  // read without ";" too
        {"&#169;", "&amp;#169;"},
        {"&#", "&#"},
        {"a < b, c > d", "a < b, c > d"},
        {"<b>bold</b>", "&lt;b>bold&lt;/b>"},
        {"<!-- x -->", "&lt;!-- x -->"},
        {"\"quoted\" 'text'", "\"quoted\" 'text'"},
    };
    for (const auto& [plain, html] : cases) {
        EXPECT_EQ(HtmlOfPlainText(plain), html) << plain;
        EXPECT_EQ(PlainTextOfHtml(html), plain) << plain;
    }
}

// bookmark -> portal -> the editor's text -> the page -> a bookmark export -> the same bookmark.
TEST(BookmarkPortal, AnAmpersandGoesAllTheWayRound) {
    BookmarkFile bookmarks;
    std::string detail;
    // Titles and names hold HTML entities, and the second link's text is itself escaped markup
    // followed by an escaped entity.
    ASSERT_TRUE(
        ParseBookmarks("<!DOCTYPE NETSCAPE-Bookmark-file-1><H1>Work &amp; Play</H1><DL>"
                       "<DT><H3>Net &amp; Co</H3><DL><DT><A HREF=\"https://ip.example/\">Domain &amp; IP</A>"
                       "<DT><A HREF=\"https://tag.example/\">&lt;b&gt; &amp;amp;</A></DL></DL>",
                       bookmarks, detail));
    PortalDocument doc;
    BuildBookmarkPortal(doc, All(bookmarks), bookmarks.Title);
    // The H1 heading, with its entity decoded, becomes the portal title.
    EXPECT_EQ(doc.Title, "Work & Play");
    EXPECT_EQ(doc.TextLines[1], "Net & Co");
    EXPECT_EQ(doc.Links[1].Description, "Domain & IP");  // as the lists and Edit A Link show it
    // The plain text <b> &amp; goes through HtmlOfPlainText, so only the tag opener and the
    // entity-forming ampersand are escaped.
    EXPECT_EQ(doc.Links[2].Description, "&lt;b> &amp;amp;");

    RecordingNotices notices;
    const std::string page = PageText(doc, notices);
    // The page writes the title and description as stored, so the lone & reaches the page
    // unescaped.
    EXPECT_NE(page.find("<TITLE>Work & Play</TITLE>"), std::string::npos);
    EXPECT_NE(page.find(">Domain & IP</A>"), std::string::npos);
    EXPECT_EQ(PlainTextOfHtml(doc.Links[2].Description), "<b> &amp;");  // as the page shows it

    TextWriter out;
    WriteBookmarkLines(doc, out);
    BookmarkFile back;
    ASSERT_TRUE(ParseBookmarks(out.Text(), back, detail));
    ASSERT_EQ(back.Folders.size(), 1u);
    // The folder of the round trip is named by the label alone, without the portal title.
    EXPECT_EQ(back.Folders[0].Names, std::vector<std::string>{"Net & Co"});
    // The links compare equal to those first parsed, titles included.
    EXPECT_EQ(back.Folders[0].Links, bookmarks.Folders[0].Links);
}

TEST(BookmarkExport, ThePortalGoesBackAsTheSameFoldersAndLinks) {
    for (const char* name : {"firefox.html", "chrome.html", "edge.html", "safari.html", "brave.html", "vivaldi.html"}) {
        SCOPED_TRACE(name);
        const BookmarkFile original = FixtureBookmarks(name);
        PortalDocument doc;
        BuildBookmarkPortal(doc, All(original), original.Title);
        TextWriter out;
        WriteBookmarkLines(doc, out);
        BookmarkFile back;
        std::string detail;
        ASSERT_TRUE(ParseBookmarks(out.Text(), back, detail));
        PortalDocument again;
        BuildBookmarkPortal(again, All(back), original.Title);  // the export names no title of its own
        // Parsing the export and rebuilding must give a portal with the same content for every
        // fixture.
        EXPECT_TRUE(again.SameContent(doc));
    }
}

TEST(BookmarkExport, LabelsStartFoldersAndOnlyWebLinksGo) {
    PortalDocument doc;
    doc.Title = "My <i>start</i> page";
    doc.Links.Append({"First", "https://first.example/?a=1&b=\"2\""});
    doc.Links.Append({"<b>Bold</b> &amp; more", "https://second.example/"});
    doc.Links.Append({"Script", "javascript:alert(1)"});
    // A deleted entry is neither written nor counted as skipped.
    doc.Links.Append({DeletedMarker, ""});
    doc.TextLines.Append("<font color=red>News</font>");
    doc.TextLines.Append("Empty");
    for (int32_t code : {301, 910, 501, 302, 303, 304, 901, 502}) doc.Layout.Append(code);
    TextWriter out;
    // The link before the first label goes into a folder named after the title with its tags
    // dropped. Label 2 has no links after it and is left out, and the script link is counted as
    // skipped.
    const BookmarkExportCounts counts = WriteBookmarkLines(doc, out);
    EXPECT_EQ(counts.Links, 2);
    EXPECT_EQ(counts.Folders, 2);
    EXPECT_EQ(counts.Skipped, 1);
    const std::string& text = out.Text();
    // The output starts with the bookmark doctype and a CRLF.
    EXPECT_EQ(text.rfind("<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n", 0), 0u);
    EXPECT_NE(text.find("<DT><H3>My start page</H3>"), std::string::npos);
    // In an address, & and double quotes are escaped for the attribute.
    EXPECT_NE(text.find("<A HREF=\"https://first.example/?a=1&amp;b=&quot;2&quot;\">First</A>"), std::string::npos);
    EXPECT_NE(text.find("<DT><H3>News</H3>"), std::string::npos);
    // The description's tags are dropped, and its & stays escaped.
    EXPECT_NE(text.find(">Bold &amp; more</A>"), std::string::npos);
    EXPECT_EQ(text.find("Empty"), std::string::npos);
    EXPECT_EQ(text.find("javascript"), std::string::npos);

    TempFolder folder;
    RecordingNotices notices;
    // The written file is byte for byte the text WriteBookmarkLines produced, and the notice
    // reports the counts with CRLF line breaks.
    ASSERT_TRUE(WriteBookmarkFile(doc, folder / "b.html", notices));
    EXPECT_EQ(notices.Last(), "Exported 2 links in 2 folders to " + (folder / "b.html").string() +
                                  "\r\nLeft out 1 link that is not a web or file address.");
    EXPECT_EQ(ReadBytes(folder / "b.html"), text);
    // A path in a folder that does not exist fails with an error notice naming the path and the
    // reason.
    EXPECT_FALSE(WriteBookmarkFile(doc, folder / "no" / "b.html", notices));
    EXPECT_EQ(notices.Last(),
              "Error exporting bookmarks\r\n" + (folder / "no" / "b.html").string() + "\r\nNo such file or directory");
}

TEST(BookmarkExport, TheMenuCommandAsksForTheFile) {
    RecordingNotices notices;
    // No file is chosen, so the export returns false; the only message recorded is the prompt
    // itself, with its title, default name and filter.
    notices.QueueFile(std::nullopt);
    EXPECT_FALSE(ExportBookmarks(PortalDocument{}, notices));
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].text, "Export Bookmarks");
    EXPECT_EQ(notices.messages[0].initialName, "bookmarks.html");
    EXPECT_EQ(notices.messages[0].filter, "HTML files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*");
}

}  // namespace
}  // namespace kiv
