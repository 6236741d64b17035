// The bookmark reader on files in each browser's export dialect, and on what is not one.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "library/BookmarkFile.h"
#include "portal/FormTags.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::ReadBytes;

// Wraps a parse that must succeed. On failure the parser's detail is printed, but the test still
// goes on with whatever the BookmarkFile holds.
BookmarkFile Parse(const std::string& text) {
    BookmarkFile bookmarks;
    std::string detail;
    EXPECT_TRUE(ParseBookmarks(text, bookmarks, detail)) << detail;
    return bookmarks;
}

// Reduces a parse to each folder's path and link count in file order, the shape that
// DialectCase::folders is written in.
std::vector<std::pair<std::string, size_t>> PathsAndCounts(const BookmarkFile& bookmarks) {
    std::vector<std::pair<std::string, size_t>> result;
    for (const BookmarkFolder& folder : bookmarks.Folders) result.emplace_back(folder.Path(), folder.Links.size());
    return result;
}

// Searches every folder in order and returns the first link whose address matches byte for byte,
// or nullptr; an upper-case scheme must therefore be looked up as stored.
const Bookmark* Find(const BookmarkFile& bookmarks, const std::string& url) {
    for (const BookmarkFolder& folder : bookmarks.Folders)
        for (const Bookmark& link : folder.Links)
            if (link.Url == url) return &link;
    return nullptr;
}

// One fixture and what reading it must give. notWeb and repeated are the expected values of the
// parser's SkippedNotWeb and SkippedRepeated counters.
struct DialectCase {
    const char* file;
    std::vector<std::pair<std::string, size_t>> folders;  // path and link count, in file order
    int notWeb;
    int repeated;
    std::vector<std::pair<std::string, std::string>> titles;  // address, title as read
};

TEST(BookmarkFile, ReadsEachBrowsersDialect) {
    const std::vector<DialectCase> cases = {
        {"firefox.html",
         {{"Bookmarks", 1}, {"Bookmarks Toolbar", 1}, {"Bookmarks Toolbar / Tech", 1}, {"Other Bookmarks", 1}},
         3,
         0,
         {{"https://news.example.com/?a=1&b=2", "Tom & Jerry's \"News\""},
          {"https://tech.example.com/", "Tech news"},  // a line break inside the text
          {"https://www.example.org/menu", "Menu link"}}},
        {"chrome.html",
         {{"Bookmarks bar", 1}, {"Bookmarks bar / News", 2}, {"Other bookmarks", 1}},
         2,
         0,
         {{"https://paper.example.com/", "Daily <Paper>"}, {"ftp://files.example.org/pub/", "Files"}}},
        {"edge.html",
         {{"Favorites bar", 2}, {"Favorites bar / Café & Kultur", 1}},
         1,
         0,
         {{"https://wetter.example.de/", "Wetter für München"},
          {"https://www.example.jp/", "日本のニュース"},
          {"https://kultur.example.at/", "Oper \u2013 Spielplan"}}},
        {"safari.html",
         {{"Favorites", 1}, {"BookmarksBar", 1}, {"Reading List", 1}, {"Bookmarks", 1}},
         0,
         1,
         {{"https://www.example.com/start", "Start"}, {"https://loose.example.com/", "Loose link"}}},
        {"brave.html",
         {{"Bookmarks", 5}},
         1,
         1,
         {{"https://empty.example.com/", "https://empty.example.com/"},  // no text: the address
          {"https://spaced.example.com/a%20b", "Spaced address"},
          {"https://quote.example.com/?q=%22x%22", "Quote in address"},
          {"https://tags.example.com/", "Bold and\u00A0more"}}},
        {"vivaldi.html",
         // Two folders of one path are one; a folder without links stays in the tree.
         {{"Bookmarks", 0}, {"Bookmarks / Speed Dial", 3}, {"Bookmarks / Empty", 0}},
         0,
         0,
         {{"file:///home/ann/notes.html", "Notes \u2014 local"}, {"HTTPS://UPPER.example.com/", "Upper case scheme"}}},
    };
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.file);
        // SCOPED_TRACE above tags every failure in this iteration with the fixture's name, since
        // one loop covers six files.
        const BookmarkFile bookmarks = Parse(ReadBytes(Fixture(std::string("bookmarks/") + c.file)));
        EXPECT_EQ(PathsAndCounts(bookmarks), c.folders);
        EXPECT_EQ(bookmarks.SkippedNotWeb, c.notWeb);
        EXPECT_EQ(bookmarks.SkippedRepeated, c.repeated);
        for (const auto& [url, title] : c.titles) {
            const Bookmark* link = Find(bookmarks, url);
            // ASSERT ends this case before the null pointer would be dereferenced on the next
            // line.
            ASSERT_NE(link, nullptr) << url;
            EXPECT_EQ(link->Title, title);
        }
    }
}

TEST(BookmarkFile, NoBookmarkletOrBrowserPlaceIsKept) {
    // Every link that survives parsing in these fixtures must pass the same address check the
    // parser applies.
    for (const char* file : {"firefox.html", "chrome.html", "edge.html", "brave.html"}) {
        const BookmarkFile bookmarks = Parse(ReadBytes(Fixture(std::string("bookmarks/") + file)));
        for (const BookmarkFolder& folder : bookmarks.Folders)
            for (const Bookmark& link : folder.Links) EXPECT_TRUE(IsWebOrFileAddress(link.Url)) << link.Url;
    }
    // All of these are refused: scripts, including one with a leading blank and mixed case,
    // browser-internal schemes, data and mail addresses, a scheme with nothing after it, and the
    // empty string.
    for (const char* url : {"javascript:alert(1)", " JavaScript:alert(1)", "place:sort=8", "data:text/html,x",
                            "about:blank", "chrome://settings/", "http:", "", "mailto:a@b.example"})
        EXPECT_FALSE(IsWebOrFileAddress(url)) << url;
}

TEST(BookmarkFile, OtherFilesAreNotBookmarkFiles) {
    const std::vector<std::string> texts = {
        ReadBytes(Fixture("bookmarks/not-a-bookmark-file.html")),
        ReadBytes(Fixture("library/sample-library.zel")),
        "",
        "<!DOCTYPE NETSCAPE-Bookmark-file-10>",
        "<!-- never closed <!DOCTYPE NETSCAPE-Bookmark-file-1>",
    };
    // Each text, the empty one and a doctype with a different trailing number included, fails with
    // the same detail.
    for (const std::string& text : texts) {
        BookmarkFile bookmarks;
        std::string detail;
        EXPECT_FALSE(ParseBookmarks(text, bookmarks, detail));
        EXPECT_EQ(detail, "Not a bookmark file");
    }
    // Leading bytes, a blank and a comment before a lower-case doctype do not stop the file from
    // being recognised.
    EXPECT_TRUE(LooksLikeBookmarkFile("\xEF\xBB\xBF <!-- a --><!doctype netscape-bookmark-file-1>"));
}

TEST(BookmarkFile, DeepNestingIsRefusedBeforeTheParserSpendsHoursOnIt) {
    std::string deep = "<!DOCTYPE NETSCAPE-Bookmark-file-1>";
    // 50000 nested folder lists; the parser must refuse them with its depth message instead of
    // building the tree.
    for (int i = 0; i < 50000; ++i) deep += "<DL><p><DT><H3>x</H3>";
    BookmarkFile bookmarks;
    std::string detail;
    EXPECT_FALSE(ParseBookmarks(deep, bookmarks, detail));
    EXPECT_EQ(detail, "Folders nested too deeply");

    // Tags hidden in a quoted value count for nothing, so a real file's icons do not trip it.
    std::string ok = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><p>";
    // 500 links to one address, each with an ICON value full of unclosed tags. The first link is
    // kept and the other 499 are counted as repeats, while the quoted tags add no depth.
    for (int i = 0; i < 500; ++i) ok += "<DT><A HREF=\"http://a.example/\" ICON=\"data:<div><div>\">a</A>";
    EXPECT_EQ(Parse(ok).SkippedRepeated, 499);
}

TEST(BookmarkFile, ReadingAFileReportsWhatFailed) {
    testing::RecordingNotices notices;
    BookmarkFile bookmarks;
    // A missing path and a file that is not bookmarks both fail. Each leaves one warning that
    // joins a heading, the path and the reason with CRLF.
    EXPECT_FALSE(ReadBookmarkFile("/no/such/bookmarks.html", bookmarks, notices));
    const std::string notBookmarks = Fixture("bookmarks/not-a-bookmark-file.html").string();
    EXPECT_FALSE(ReadBookmarkFile(notBookmarks, bookmarks, notices));
    EXPECT_EQ(notices.Texts(testing::RecordingNotices::Kind::Warning),
              (std::vector<std::string>{"Error importing file:\r\n/no/such/bookmarks.html\r\nNo such file or directory",
                                        "Error importing file:\r\n" + notBookmarks + "\r\nNot a bookmark file"}));
    // IsBookmarkFile works on a path on disk, unlike LooksLikeBookmarkFile, which works on text
    // already read.
    EXPECT_TRUE(IsBookmarkFile(Fixture("bookmarks/edge.html")));
    EXPECT_FALSE(IsBookmarkFile(Fixture("library/sample-library.zel")));
}

TEST(BookmarkFile, AFileInTheOlderCodePageIsRead) {
    const BookmarkFile bookmarks =
        Parse("<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><DT><A HREF=\"http://a.example/\">Caf\xE9</A></DL>");
    EXPECT_EQ(bookmarks.Folders.at(0).Links.at(0).Title, "Café");
}

TEST(BookmarkFile, PlainTextAndEscaping) {
    // Tags are dropped, entities decoded, and runs of blanks and line breaks become one space with
    // the ends trimmed; a lone < that opens no tag stays as text.
    EXPECT_EQ(PlainTextOfHtml("<b>Tom</b> &amp;\r\n  Jerry "), "Tom & Jerry");
    EXPECT_EQ(PlainTextOfHtml("a < b"), "a < b");
    // EscapeHtml, unlike HtmlOfPlainText, escapes every <, >, & and double quote.
    EXPECT_EQ(EscapeHtml("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}

}  // namespace
}  // namespace kiv
