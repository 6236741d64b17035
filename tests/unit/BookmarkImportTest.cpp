// Bookmarks into the library, into a new portal, and the portal back out as bookmarks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextFile.h"
#include "library/BookmarkExport.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkLibrary.h"
#include "library/BookmarkPortal.h"
#include "library/LibraryFile.h"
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

BookmarkFile FixtureBookmarks(const std::string& name) {
    BookmarkFile bookmarks;
    std::string detail;
    EXPECT_TRUE(ParseBookmarks(ReadBytes(Fixture("bookmarks/" + name)), bookmarks, detail)) << detail;
    return bookmarks;
}

std::vector<const BookmarkFolder*> All(const BookmarkFile& bookmarks) { return FoldersThatFit(bookmarks.Folders); }

TEST(BookmarkImport, CategoryKeysFollowTheLibraryFormat) {
    EXPECT_EQ(CategoryKeyFor("News / Tech"), "NEWS_TECH");
    EXPECT_EQ(CategoryKeyFor("Café & Kultur"), "CAF_KULTUR");
    EXPECT_EQ(CategoryKeyFor("[x]"), "X");
    EXPECT_EQ(CategoryKeyFor("日本"), "BOOKMARKS");
    EXPECT_EQ(CategoryKeyFor(std::string(100, 'a')).size(), 24u);
}

TEST(BookmarkImport, FoldersBecomeCategoriesAndTheMessageSaysWhatWasSkipped) {
    LibraryTables library;
    library.Categories.Append({"BOOKMARKS_BAR", "Something else"});  // the key is taken
    const BookmarkImportCounts counts = AddBookmarksToLibrary(FixtureBookmarks("chrome.html"), library);
    EXPECT_EQ(counts.LinksAdded, 4);
    EXPECT_EQ(counts.CategoriesAdded, 3);
    ASSERT_EQ(library.Categories.Count(), 4);
    EXPECT_EQ(library.Categories[2], (CategoryEntry{"BOOKMARKS_BAR_2", "Bookmarks bar"}));
    EXPECT_EQ(library.Categories[3], (CategoryEntry{"BOOKMARKS_BAR_NEWS", "Bookmarks bar / News"}));
    EXPECT_EQ(library.AllCategories, (CategoryEntry{"", "All"}));
    // Titles become HTML text, as every description of the library is.
    EXPECT_EQ(library.LibraryLinks[2],
              (LibraryLink{"Daily &lt;Paper&gt;", "https://paper.example.com/", "BOOKMARKS_BAR_NEWS"}));
    EXPECT_EQ(BookmarkImportReport(counts),
              "Added 4 links and 3 categories to the library.\r\nSkipped 2 links: 2 not web or file addresses.");

    // Again: the categories are found by name and nothing is added twice.
    const BookmarkImportCounts again = AddBookmarksToLibrary(FixtureBookmarks("chrome.html"), library);
    EXPECT_EQ(library.LibraryLinks.Count(), 4);
    EXPECT_EQ(BookmarkImportReport(again),
              "Added 0 links and 0 categories to the library.\r\n"
              "Skipped 6 links: 2 not web or file addresses, 4 already in the library.");
}

TEST(BookmarkImport, AFullLibraryStopsTheImportAndKeepsWhatItHad) {
    LibraryTables library;
    for (int i = 0; i < MaxLibraryLinks - 2; ++i) library.LibraryLinks.Append({"x", "https://x.example/", "OTHER"});
    const LibraryTables before = library;
    BookmarkFile bookmarks;
    bookmarks.Folders = {FolderOf({"a"}, 3), FolderOf({"b"}, 4)};
    const BookmarkImportCounts counts = AddBookmarksToLibrary(bookmarks, library);
    EXPECT_EQ(counts.LinksAdded, 2);
    EXPECT_EQ(counts.LeftOut, 5);
    EXPECT_EQ(library.Categories.Count(), 1);  // "b" got no category: none of its links fit
    EXPECT_TRUE(std::equal(before.LibraryLinks.begin(), before.LibraryLinks.end(), library.LibraryLinks.begin()));
    EXPECT_EQ(BookmarkImportReport(counts),
              "Added 2 links and 1 category to the library.\r\nThe library is full: 5 links were left out.");

    LibraryTables categoriesFull;
    for (int i = 0; i < MaxCategories; ++i) categoriesFull.Categories.Append({"K" + std::to_string(i), "k"});
    EXPECT_EQ(AddBookmarksToLibrary(bookmarks, categoriesFull).LeftOut, 7);
}

TEST(BookmarkImport, TheWrittenLibraryReadsBackTheSame) {
    TempFolder folder;
    RecordingNotices notices;
    LibraryTables library;
    std::string detail;
    ASSERT_TRUE(LoadLibraryFile(library, Fixture("library/sample-library.zel"), true, detail, notices));
    AddBookmarksToLibrary(FixtureBookmarks("firefox.html"), library);
    library.LibraryLinks.Append({"A, \"quoted\" one", "https://a.example/?x=1,2", "OTHER"});
    ASSERT_TRUE(WriteLibraryFile(library, folder / "lib.zel", notices));
    LibraryTables read;
    ASSERT_TRUE(LoadLibraryFile(read, folder / "lib.zel", true, detail, notices)) << detail;
    EXPECT_TRUE(read.LibraryButtons == library.LibraryButtons);
    EXPECT_TRUE(read.Categories == library.Categories);
    ASSERT_EQ(read.LibraryLinks.Count(), library.LibraryLinks.Count());
    for (int i = 1; i < read.LibraryLinks.Count(); ++i) EXPECT_EQ(read.LibraryLinks[i], library.LibraryLinks[i]);
    // A double quote cannot stand inside a quoted value; it comes back as the page shows it.
    EXPECT_EQ(read.LibraryLinks[read.LibraryLinks.Count()].Description, "A, &quot;quoted&quot; one");
}

TEST(BookmarkPortal, ColumnsComeOutAboutEquallyLongInTheFoldersOrder) {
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
        std::vector<BookmarkFolder> folders;
        for (size_t i = 0; i < links.size(); ++i) folders.push_back(FolderOf({"f" + std::to_string(i)}, links[i]));
        std::vector<const BookmarkFolder*> chosen;
        for (const BookmarkFolder& folder : folders) chosen.push_back(&folder);
        EXPECT_EQ(SpreadOverColumns(chosen), expected) << ::testing::PrintToString(links);
    }
}

TEST(BookmarkPortal, RoomCountsLinksLabelsAndColumnBreaks) {
    EXPECT_EQ(EmptyPortalRoom(), (PortalRoom{199, 100, 400}));
    std::vector<BookmarkFolder> folders{FolderOf({"a"}, 150), FolderOf({"b"}, 60), FolderOf({"c"}, 49)};
    EXPECT_EQ(RoomLeft({&folders[0], &folders[2]}), (PortalRoom{0, 98, 400 - 2 - 199 - 1}));
    EXPECT_FALSE(Fits(RoomLeft({&folders[0], &folders[1]})));

    std::vector<const BookmarkFolder*> leftOut;
    const auto taken = FoldersThatFit(folders, &leftOut);
    EXPECT_EQ(taken, (std::vector<const BookmarkFolder*>{&folders[0], &folders[2]}));
    EXPECT_EQ(leftOut, std::vector<const BookmarkFolder*>{&folders[1]});

    std::vector<BookmarkFolder> labels;
    for (int i = 0; i < 120; ++i) labels.push_back(FolderOf({"l" + std::to_string(i)}, 1));
    EXPECT_EQ(FoldersThatFit(labels).size(), 100u);  // as many as there are labels
}

TEST(BookmarkPortal, TheNewPortalHoldsALabelAndTheLinksOfEachFolder) {
    const BookmarkFile bookmarks = FixtureBookmarks("chrome.html");
    PortalDocument doc;
    doc.Title = "Old";
    doc.Links.Append({"old", "https://old.example/"});
    BuildBookmarkPortal(doc, All(bookmarks));
    EXPECT_EQ(doc.Title, "ZEL's Ad-Free Web Portal");
    EXPECT_EQ(doc.TextLines.Count(), 3);
    EXPECT_EQ(doc.TextLines[2], "Bookmarks bar / News");
    EXPECT_EQ(doc.Links[2], (Link{"Daily &lt;Paper&gt;", "https://paper.example.com/"}));
    const std::vector<int32_t> layout(doc.Layout.begin(), doc.Layout.end());
    EXPECT_EQ(layout, (std::vector<int32_t>{501, 301, 901, 502, 302, 303, 901, 503, 304}));
}

TEST(BookmarkExport, ThePortalGoesBackAsTheSameFoldersAndLinks) {
    for (const char* name : {"firefox.html", "chrome.html", "edge.html", "safari.html", "brave.html", "vivaldi.html"}) {
        SCOPED_TRACE(name);
        const BookmarkFile original = FixtureBookmarks(name);
        PortalDocument doc;
        BuildBookmarkPortal(doc, All(original));
        TextWriter out;
        WriteBookmarkLines(doc, out);
        BookmarkFile back;
        std::string detail;
        ASSERT_TRUE(ParseBookmarks(out.Text(), back, detail));
        PortalDocument again;
        BuildBookmarkPortal(again, All(back));
        EXPECT_TRUE(again.SameContent(doc));
    }
}

TEST(BookmarkExport, LabelsStartFoldersAndOnlyWebLinksGo) {
    PortalDocument doc;
    doc.Title = "My <i>start</i> page";
    doc.Links.Append({"First", "https://first.example/?a=1&b=\"2\""});
    doc.Links.Append({"<b>Bold</b> &amp; more", "https://second.example/"});
    doc.Links.Append({"Script", "javascript:alert(1)"});
    doc.Links.Append({DeletedMarker, ""});
    doc.TextLines.Append("<font color=red>News</font>");
    doc.TextLines.Append("Empty");
    for (int32_t code : {301, 910, 501, 302, 303, 304, 901, 502}) doc.Layout.Append(code);
    TextWriter out;
    const BookmarkExportCounts counts = WriteBookmarkLines(doc, out);
    EXPECT_EQ(counts.Links, 2);
    EXPECT_EQ(counts.Folders, 2);
    EXPECT_EQ(counts.Skipped, 1);
    const std::string& text = out.Text();
    EXPECT_EQ(text.rfind("<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n", 0), 0u);
    EXPECT_NE(text.find("<DT><H3>My start page</H3>"), std::string::npos);
    EXPECT_NE(text.find("<A HREF=\"https://first.example/?a=1&amp;b=&quot;2&quot;\">First</A>"), std::string::npos);
    EXPECT_NE(text.find("<DT><H3>News</H3>"), std::string::npos);
    EXPECT_NE(text.find(">Bold &amp; more</A>"), std::string::npos);
    EXPECT_EQ(text.find("Empty"), std::string::npos);
    EXPECT_EQ(text.find("javascript"), std::string::npos);

    TempFolder folder;
    RecordingNotices notices;
    ASSERT_TRUE(WriteBookmarkFile(doc, folder / "b.html", notices));
    EXPECT_EQ(notices.Last(), "Exported 2 links in 2 folders to " + (folder / "b.html").string() +
                                  "\r\nLeft out 1 link that is not a web or file address.");
    EXPECT_EQ(ReadBytes(folder / "b.html"), text);
    EXPECT_FALSE(WriteBookmarkFile(doc, folder / "no" / "b.html", notices));
    EXPECT_EQ(notices.Last(),
              "Error exporting bookmarks\r\n" + (folder / "no" / "b.html").string() + "\r\nNo such file or directory");
}

TEST(BookmarkExport, TheMenuCommandAsksForTheFile) {
    RecordingNotices notices;
    notices.QueueFile(std::nullopt);
    EXPECT_FALSE(ExportBookmarks(PortalDocument{}, notices));
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].text, "Export Bookmarks");
    EXPECT_EQ(notices.messages[0].initialName, "bookmarks.html");
    EXPECT_EQ(notices.messages[0].filter, "HTML files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*");
}

}  // namespace
}  // namespace kiv
