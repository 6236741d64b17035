// The readers of other start pages' files: each format's documented tree, its quirks, and what
// must stay out of the portal; broken, foreign, empty and hostile files.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "library/ConfigTree.h"
#include "library/StartPageFile.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv {
namespace {

using testing::Fixture;
using testing::ReadBytes;

// Defines only HOMEPAGE_VAR_FILMS_URL and returns nullopt for any other name, so
// HOMEPAGE_VAR_NOT_SET is reported as missing. The static map is built once, on the first lookup.
EnvironmentLookup FakeEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        static const std::map<std::string, std::string> defined{{"HOMEPAGE_VAR_FILMS_URL", "https://films.example/"}};
        const auto found = defined.find(name);
        return found == defined.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// Folders without links are left out, so groups that hold only widgets do not appear in the
// expected lists.
std::vector<std::pair<std::string, size_t>> PathsAndCounts(const BookmarkFile& bookmarks) {
    std::vector<std::pair<std::string, size_t>> result;
    for (const BookmarkFolder& folder : bookmarks.Folders)
        if (!folder.Links.empty()) result.emplace_back(folder.Path(), folder.Links.size());
    return result;
}

// Gathers every link, in folder order and then in file order within each folder.
std::vector<Bookmark> AllLinks(const BookmarkFile& bookmarks) {
    std::vector<Bookmark> links;
    for (const BookmarkFolder& folder : bookmarks.Folders)
        links.insert(links.end(), folder.Links.begin(), folder.Links.end());
    return links;
}

// Returns the first link with that exact title, or nullptr if there is none.
const Bookmark* Find(const BookmarkFile& bookmarks, const std::string& title) {
    for (const BookmarkFolder& folder : bookmarks.Folders)
        for (const Bookmark& link : folder.Links)
            if (link.Title == title) return &link;
    return nullptr;
}

struct FormatCase {
    const char* file;
    std::string title;
    std::vector<std::pair<std::string, size_t>> folders;
    // Compared with the reader's SkippedNotWeb and SkippedPlaceholder counters.
    int skippedNotWeb;
    int skippedPlaceholder;
};

// Reads each fixture with the fake environment and compares the title, the non-empty groups with
// their link counts, and both skip counters. On failure, it prints the first notice.
TEST(StartPageFile, ReadsEachFormatsGroupsLinksAndOrder) {
    const FormatCase cases[] = {
        // Navbar links are no group; the repeated router link is kept as the file has it.
        {"homer.yml", "Home lab", {{"Media", 2}, {"Tools", 2}}, 1, 0},
        // A section of widgets alone gives no group; sub-items follow their item.
        {"dashy.yml", "Dashy at home", {{"Getting Started", 3}}, 0, 0},
        // settings.yaml's layout puts Developer, then Media first; services before bookmarks else.
        {"homepage/services.yaml",
         "My homepage",
         {{"Developer", 1}, {"Media", 2}, {"Infrastructure", 1}, {"Infrastructure / Storage", 1}, {"Social", 1}},
         0,
         1},
        {"homepage/bookmarks.yaml",
         "My homepage",
         {{"Developer", 1}, {"Media", 2}, {"Infrastructure", 1}, {"Infrastructure / Storage", 1}, {"Social", 1}},
         0,
         1},
        // An untitled group takes its widget's title; group and split-column widgets are entered.
        {"glance.yml", "Start", {{"Links", 1}, {"Services", 1}, {"Deep", 1}}, 0, 1},
        {"staticmarks.yml",
         "Bookmarks",
         {{"Coding / Languages", 2}, {"Coding / Tools", 1}, {"Reading / News", 1}},
         0,
         0},
        {"heimdall.json", "Bookmarks", {{"Applications", 2}}, 0, 0},
        {"linkwarden.json", "Bookmarks", {{"Unorganized", 2}, {"Recipes", 1}}, 0, 0},
        {"shiori.html", "Bookmarks", {{"Bookmarks", 3}}, 0, 0},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        BookmarkFile bookmarks;
        testing::RecordingNotices notices;
        ASSERT_TRUE(
            ReadStartPageFile(Fixture(std::string("startpages/") + c.file), bookmarks, notices, FakeEnvironment()))
            << (notices.messages.empty() ? "" : notices.messages.front().text);
        EXPECT_EQ(bookmarks.Title, c.title);
        EXPECT_EQ(PathsAndCounts(bookmarks), c.folders);
        EXPECT_EQ(bookmarks.SkippedNotWeb, c.skippedNotWeb);
        EXPECT_EQ(bookmarks.SkippedPlaceholder, c.skippedPlaceholder);
        // Keys, passwords, widget settings and check addresses never come along.
        for (const Bookmark& link : AllLinks(bookmarks)) {
            // Title, address and both icon fields are checked for the words "SECRET" and
            // "internal".
            for (const std::string* field : {&link.Title, &link.Url, &link.IconData, &link.IconAddress}) {
                EXPECT_EQ(field->find("SECRET"), std::string::npos) << *field;
                EXPECT_EQ(field->find("internal"), std::string::npos) << *field;
            }
        }
    }
}

// All four files are read with one shared notice recorder; only homepage needs the fake
// environment.
TEST(StartPageFile, TakesIconsOfDataPicturesBesideAndAddressesButNotIconSets) {
    BookmarkFile homer, dashy, glance, homepage;
    testing::RecordingNotices notices;
    ASSERT_TRUE(ReadStartPageFile(Fixture("startpages/homer.yml"), homer, notices));
    ASSERT_TRUE(ReadStartPageFile(Fixture("startpages/dashy.yml"), dashy, notices));
    ASSERT_TRUE(ReadStartPageFile(Fixture("startpages/glance.yml"), glance, notices));
    ASSERT_TRUE(ReadStartPageFile(Fixture("startpages/homepage/services.yaml"), homepage, notices, FakeEnvironment()));

    // A picture file beside the configuration becomes a data URI; its merged "icon" is a font's.
    EXPECT_EQ(Find(homer, "Films")->IconData.rfind("data:image/png;base64,", 0), 0u);
    EXPECT_EQ(Find(homer, "Films")->Url, "https://films.example/");
    // A path from the site's root that starts with the configuration's folder is in that folder.
    EXPECT_EQ(Find(homer, "Music")->IconData, Find(homer, "Films")->IconData);
    // The last folder's first link takes its icon as an address, not as data.
    EXPECT_EQ(homer.Folders.back().Links.front().IconAddress, "https://router.example/logo.png");
    EXPECT_EQ(Find(dashy, "Inner")->IconData, "data:image/png;base64,iVBORw0KGgo=");
    // A title in non-ASCII characters must be read and found, and it carries no icon data.
    EXPECT_NE(Find(dashy, "文档"), nullptr);
    EXPECT_TRUE(Find(dashy, "文档")->IconData.empty());
    // "/tile.png" is looked for in the configuration's folder; "si:gmail" is an icon set's name.
    EXPECT_FALSE(Find(glance, "Films")->IconData.empty());
    EXPECT_TRUE(Find(glance, "Mail")->IconData.empty());
    EXPECT_TRUE(Find(glance, "Mail")->IconAddress.empty());
    EXPECT_EQ(Find(homepage, "Code")->IconAddress, "https://code.example/favicon.ico");
    // A placeholder the environment defines is filled.
    EXPECT_EQ(Find(homepage, "Films")->Url, "https://films.example/");
    // Only the unset placeholder is listed, since the films one is defined.
    EXPECT_EQ(homepage.MissingVariables, std::vector<std::string>{"HOMEPAGE_VAR_NOT_SET"});
    EXPECT_NE(PlaceholderReport(homepage).find("HOMEPAGE_VAR_NOT_SET"), std::string::npos);
}

TEST(StartPageFile, ShioriQuirksKeepTitlesWhole) {
    BookmarkFile bookmarks;
    std::string detail;
    // Reads from text rather than a file path, with an empty folder argument; titles holding &, <
    // and an odd shape must stay whole.
    ASSERT_TRUE(ReadStartPageText(ReadBytes(Fixture("startpages/shiori.html")), {}, bookmarks, detail)) << detail;
    EXPECT_NE(Find(bookmarks, "Tom & Jerry"), nullptr);
    EXPECT_NE(Find(bookmarks, "a < b"), nullptr);
    EXPECT_NE(Find(bookmarks, "Micro"), nullptr);
}

TEST(StartPageFile, AHalfWrittenEntryIsPassedOver) {
    BookmarkFile bookmarks;
    std::string detail;
    // The entry "Fi" has no fields, so only Films is counted.
    ASSERT_TRUE(ReadStartPageText("- Media:\n    - Fi\n    - Films:\n        href: https://films.example/\n", {},
                                  bookmarks, detail))
        << detail;
    EXPECT_EQ(bookmarks.LinkCount(), 1);
}

TEST(StartPageFile, TellsTheKindByContentNotName) {
    BookmarkFile bookmarks;
    std::string detail;
    // The content is read without a file name, and the link count matches the 2 + 1 from the
    // format case.
    ASSERT_TRUE(ReadStartPageText(ReadBytes(Fixture("startpages/linkwarden.json")), {}, bookmarks, detail)) << detail;
    EXPECT_EQ(bookmarks.LinkCount(), 3);
}

struct BadCase {
    const char* file;
    std::string detail;  // a part of the message
};

// Each bad file must fail with a message containing its part. The BookmarkFile it was given must
// stay as it was: the same title and no folders.
TEST(StartPageFile, RefusesBrokenForeignAndEmptyFilesWithAClearMessage) {
    const BadCase cases[] = {
        {"broken.yml", "line 4, column"},
        {"broken.json", "line 1, column"},
        {"not-a-startpage.yml", "A YAML file that is not a start page's configuration"},
        {"no-links.yml", "The file holds no links"},
        {"../bookmarks/not-a-bookmark-file.html", "Not a bookmark file"},  // markup, not YAML
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.file);
        BookmarkFile bookmarks;
        bookmarks.Title = "unchanged";
        std::string detail;
        const std::filesystem::path path = Fixture(std::string("startpages/") + c.file);
        // Passes the file's own folder, as a real read would.
        EXPECT_FALSE(ReadStartPageText(ReadBytes(path), path.parent_path(), bookmarks, detail));
        EXPECT_NE(detail.find(c.detail), std::string::npos) << detail;
        EXPECT_EQ(bookmarks.Title, "unchanged");
        EXPECT_TRUE(bookmarks.Folders.empty());
    }
}

// c merges a and b, and its own x: 9 wins over the merged x: 1; d is an alias of a.
TEST(ConfigTree, AppliesMergeKeysAndExpandsAliases) {
    ConfigNode root;
    std::string detail;
    ASSERT_TRUE(ParseConfigTree("a: &a {x: 1, y: 2}\nb: &b {z: 3}\nc:\n  <<: [*a, *b]\n  x: 9\nd: *a\n", root, detail))
        << detail;
    const ConfigNode* c = root.Find("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TextOf("x"), "9");
    EXPECT_EQ(c->TextOf("y"), "2");
    EXPECT_EQ(c->TextOf("z"), "3");
    EXPECT_EQ(root.Find("d")->TextOf("y"), "2");
}

TEST(ConfigTree, RefusesHostileInputQuickly) {
    // a0 holds 10 values and each later ai lists 10 aliases of the one before, so a9 stands for
    // 10^10 values; the parser must refuse by counting instead of expanding.
    std::string laughs = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
        for (int j = 0; j < 10; ++j) laughs += (j ? ", *a" : "*a") + std::to_string(i - 1);
        laughs += "]\n";
    }
    // 100000 nested brackets. The third case puts them under a sequence item indented 200 spaces.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // One byte over ConfigLimits' default MaxBytes, beginning "a: " so it starts like a valid
    // mapping.
    std::string large(ConfigLimits{}.MaxBytes + 1, ' ');
    large.replace(0, 3, "a: ");
    const std::pair<std::string, std::string> cases[] = {
        {laughs, "counting each value an alias repeats"},
        {deep, "nested too deeply"},
        {"a:\n" + std::string(200, ' ') + "- " + deep, "nested too deeply"},
        {large, "larger than"},
        // The parser would never return from a directive whose name is not ASCII.
        {"a: 1\n%ervic\xC3\xA9: 2\n", "Not a valid directive (line 2, column 1)"},
        {"a: 1\n%    b: \xE9\n", "Not a valid directive (line 2, column 1)"},
        // Nor from one after a line that ends in a lone CR, or in NEL (found by fuzzing).
        {"a: 1\r%ervic\xC3\xA9: 2\n", "Not a valid directive (line 2, column 1)"},
        {"a: 1\r\n\r%\xF7\n", "Not a valid directive (line 3, column 1)"},
        {"a: 1\xC2\x85%\xF7\n", "Not a valid directive (line 2, column 1)"},
        {"\n%   \xC2\x85zng:\xEFzng in\xC5\n", "Not a valid directive (line 2, column 1)"},
    };
    // Each case must fail, name its cause and take less than 5 s.
    for (const auto& [text, detail] : cases) {
        const auto start = std::chrono::steady_clock::now();
        ConfigNode root;
        std::string why;
        EXPECT_FALSE(ParseConfigTree(text, root, why));
        EXPECT_NE(why.find(detail), std::string::npos) << why;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

}  // namespace
}  // namespace kiv
