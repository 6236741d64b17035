// The icons bookmarks carry: read from the bookmark file, kept for each site of the new portal,
// shown on the modern page once for each site, and written back for the browser.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/Base64.h"
#include "base/TextFile.h"
#include "html/ModernPage.h"
#include "html/PngWriter.h"
#include "icons/BookmarkIcons.h"
#include "icons/IconDataUri.h"
#include "icons/IconImage.h"
#include "library/BookmarkExport.h"
#include "library/BookmarkFile.h"
#include "library/BookmarkPortal.h"
#include "portal/PortalDocument.h"
#include "support/RecordingNotices.h"

namespace kiv {
namespace {

using testing::RecordingNotices;

std::string SquarePng(int side, uint8_t red) {
    Rgba image{side, side, {}};
    for (int i = 0; i < side * side; ++i) image.pixels.insert(image.pixels.end(), {red, 0, 0, 255});
    return EncodePng(image);
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

const std::string NewsIcon = PngDataUri(SquarePng(16, 200));
const std::string BookmarksWithIcons =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>News</H3>\n<DL><p>\n"
    "<DT><A HREF=\"https://news.example/a\" ICON=\"" +
    NewsIcon +
    "\" ICON_URI=\"https://news.example/favicon.ico\">A</A>\n"
    "<DT><A HREF=\"https://www.news.example/b\" ICON=\"" +
    PngDataUri(SquarePng(16, 10)) +
    "\">B</A>\n"
    "<DT><A HREF=\"https://plain.example/\" ICON=\"data:image/png;base64,AAAA\">Plain</A>\n"
    "<DT><A HREF=\"https://odd.example/\" ICON=\"https://odd.example/i.png\" ICON_URI=\"ftp://odd.example/i\">Odd</A>\n"
    "</DL><p>\n</DL><p>\n";

BookmarkFile Parsed(const std::string& text) {
    BookmarkFile bookmarks;
    std::string detail;
    EXPECT_TRUE(ParseBookmarks(text, bookmarks, detail)) << detail;
    return bookmarks;
}

TEST(BookmarkIcons, TheReaderKeepsEachBookmarksIconAsTheFileHasIt) {
    const BookmarkFile bookmarks = Parsed(BookmarksWithIcons);
    ASSERT_EQ(bookmarks.Folders.size(), 1u);
    const auto& links = bookmarks.Folders[0].Links;
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].IconData, NewsIcon);
    EXPECT_EQ(links[0].IconAddress, "https://news.example/favicon.ico");
    EXPECT_EQ(links[2].IconData, "data:image/png;base64,AAAA");  // decoded (and refused) later
    EXPECT_EQ(links[3].IconData, "");                            // not a data URI
    EXPECT_EQ(links[3].IconAddress, "");                         // not http or https
}

TEST(BookmarkIcons, ANewPortalShowsEachSitesIconOnceAndExportsIt) {
    const BookmarkFile bookmarks = Parsed(BookmarksWithIcons);
    const auto folders = FoldersWithLinks(bookmarks.Folders);
    PortalDocument doc;
    BuildBookmarkPortal(doc, ShareRoom(folders), bookmarks.Title);
    AddBookmarkIcons(folders, doc.Icons, doc.IconAddresses);
    EXPECT_TRUE(doc.IconAddresses.empty());  // news.example has its picture; odd.example's is no web address

    // The first picture of a site gives its icon, at the size the portal keeps; a damaged one
    // leaves its link the monogram.
    ASSERT_EQ(doc.Icons.size(), 1u);
    const std::string& png = doc.Icons.at("news.example");
    std::string why;
    const auto decoded = DecodeIcon(png, IconSide, why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(decoded->width, IconSide);
    EXPECT_EQ(decoded->pixels[0], 200);

    doc.ModernPage = true;
    RecordingNotices notices;
    const std::string page = ModernPage(doc, notices).Text();
    EXPECT_EQ(Occurrences(page, EncodeBase64(png)), 1u);
    EXPECT_EQ(Occurrences(page, "<span class=\"picon i0\" aria-hidden=\"true\"></span>"), 2u);
    EXPECT_EQ(Occurrences(page, "aria-hidden=\"true\">P</span>"), 1u);  // plain.example's monogram
    EXPECT_EQ(page.find("<img"), std::string::npos);

    TextWriter exported;
    WriteBookmarkLines(doc, exported);
    const std::string attribute = " ICON=\"" + PngDataUri(png) + "\"";
    EXPECT_EQ(Occurrences(exported.Text(), attribute), 2u);  // both links to the site
    const BookmarkFile back = Parsed(exported.Text());
    EXPECT_EQ(back.Folders.at(0).Links.at(1).IconData, PngDataUri(png));
    EXPECT_EQ(back.Folders.at(0).Links.at(2).IconData, "");
}

}  // namespace
}  // namespace kiv
