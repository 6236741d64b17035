/*
 * Tests the layout entries of a portal document, each named by an entry code: a base plus the
 * 1-based table index, so link 3 is 303, button 1 is 101 and library link 1 is 3001. Deleting
 * rewrites an entry to "{deleted}" in place, so the indexes and codes of the other entries stay
 * valid. The Make and Copy functions reuse the lowest such slot before they grow a table. The
 * tests also cover library copies, which bring the icon of their site, library lists by category
 * and the display text of each code.
 */
#include <gtest/gtest.h>

#include "session/LayoutEntries.h"
#include "support/RecordingNotices.h"

namespace kiv {
namespace {

using testing::RecordingNotices;

// Reduces entry lists to their codes, so lists compare as plain vectors.
std::vector<int32_t> Codes(const std::vector<ListEntry>& entries) {
    std::vector<int32_t> codes;
    for (const ListEntry& entry : entries) codes.push_back(entry.EntryCode);
    return codes;
}

// Five links, so their codes run from 301 to 305.
PortalDocument FiveLinks() {
    PortalDocument doc;
    for (int n = 1; n <= 5; ++n)
        doc.Links.Append({"Link " + std::to_string(n), "https://" + std::to_string(n) + ".example/"});
    return doc;
}

TEST(LayoutEntries, DeletedEntriesAreHiddenButKeepTheirIndexes) {
    PortalDocument doc = FiveLinks();
    // Deleting 303 hides it from LinkEntries, yet Count stays 5 and slot 3 keeps "{deleted}" in
    // both fields.
    ASSERT_TRUE(MarkEntryDeleted(doc, 303));
    EXPECT_EQ(Codes(LinkEntries(doc)), (std::vector<int32_t>{301, 302, 304, 305}));
    EXPECT_EQ(doc.Links.Count(), 5);
    EXPECT_EQ(doc.Links[3], (Link{"{deleted}", "{deleted}"}));

    doc.Buttons.Append({"Search", "x", "<form>"});
    ASSERT_TRUE(MarkEntryDeleted(doc, 101));
    // A deleted button holds "{deleted}" as its name and "{deleted}\r\n" as its form, with an
    // empty default input.
    EXPECT_EQ(doc.Buttons[1], (Button{"{deleted}", "", "{deleted}\r\n"}));
    EXPECT_TRUE(ButtonEntries(doc).empty());

    // Codes that name no link or button of this document, whether between ranges, texts, layout
    // markers or library codes, return false.
    for (int32_t other : {300, 500, 501, 901, 910, 3001}) EXPECT_FALSE(MarkEntryDeleted(doc, other)) << other;
}

TEST(LayoutEntries, NewEntriesReuseTheFirstDeletedSlot) {
    PortalDocument doc = FiveLinks();
    RecordingNotices notices;
    MarkEntryDeleted(doc, 304);
    MarkEntryDeleted(doc, 302);
    // Index 2 is the lowest deleted slot, although 304 was deleted first.
    EXPECT_EQ(FindFreeLink(doc), 2);
    EXPECT_EQ(MakeNewLink(doc, notices), 302);
    EXPECT_EQ(doc.Links[2], (Link{"** new link", "http://"}));
    EXPECT_EQ(MakeNewLink(doc, notices), 304);
    EXPECT_EQ(MakeNewLink(doc, notices), 306);  // none left: the table grows
    EXPECT_EQ(doc.Links.Count(), 6);
    // Neither reusing slots nor growing the table raises a notice.
    EXPECT_TRUE(notices.messages.empty());
}

TEST(LayoutEntries, LinksStopAtTheHighestIndexACodeCanName) {
    PortalDocument doc;
    RecordingNotices notices;
    // 199 links fill every index a link code can reach: 300 + 199 = 499.
    for (int n = 1; n <= 199; ++n) doc.Links.Append({"l", "u"});
    // At that limit MakeNewLink returns -1, warns "Too many links" and appends nothing.
    EXPECT_EQ(MakeNewLink(doc, notices), -1);
    EXPECT_EQ(notices.Texts(RecordingNotices::Kind::Warning), std::vector<std::string>{"Too many links"});
    EXPECT_EQ(doc.Links.Count(), 199);

    // A deleted link beyond 199 (only a file brings those) cannot be reused either.
    for (int n = 200; n <= 250; ++n) doc.Links.Append({"l", "u"});
    // Code 499 is index 199, the highest slot a code can name, so it can be freed and reused.
    MarkEntryDeleted(doc, 300 + 199);
    EXPECT_EQ(MakeNewLink(doc, notices), 499);
    // Index 220 would need code 520, outside the link range, so the test marks it by writing the
    // fields directly.
    doc.Links[220] = {"{deleted}", "{deleted}"};
    EXPECT_EQ(MakeNewLink(doc, notices), -1);
    EXPECT_EQ(doc.Links[220].Description, "{deleted}");
}

TEST(LayoutEntries, LibraryCopiesMakeANewEntryEveryTime) {
    PortalDocument doc;
    LibraryTables library;
    library.LibraryLinks.Append({"News", "https://news.example/", "NEWS"});
    library.LibraryButtons.Append({"Find", "cats", "<form>%%</form>", "SEARCH"});
    RecordingNotices notices;

    // Copying the same library link twice makes two entries, 301 and 302. Each holds the library's
    // description and URL without the category key.
    EXPECT_EQ(CopyLibraryLink(doc, library, 3001, notices), 301);
    EXPECT_EQ(CopyLibraryLink(doc, library, 3001, notices), 302);
    EXPECT_EQ(doc.Links[2], (Link{"News", "https://news.example/"}));
    EXPECT_EQ(CopyLibraryButton(doc, library, 1001, notices), 101);
    EXPECT_EQ(doc.Buttons[1], (Button{"Find", "cats", "<form>%%</form>"}));

    // Fills the buttons up to MaxButtons, so the next copy returns -1 with a notice. Freeing
    // button 40, code 140, gives that copy a slot.
    for (int n = 2; n <= MaxButtons; ++n) doc.Buttons.Append({"b", "", "f"});
    EXPECT_EQ(CopyLibraryButton(doc, library, 1001, notices), -1);
    EXPECT_EQ(notices.Last(), "Too many buttons");
    MarkEntryDeleted(doc, 140);
    EXPECT_EQ(CopyLibraryButton(doc, library, 1001, notices), 140);
}

TEST(LayoutEntries, LibraryCopiesBringTheIconOfTheirSite) {
    PortalDocument doc;
    doc.Icons = {{"own.example", "own icon"}};
    LibraryTables library;
    library.LibraryLinks.Append({"News", "https://www.news.example/", "NEWS"});
    library.LibraryLinks.Append({"Own", "https://own.example/", "NEWS"});
    library.LibraryLinks.Append({"Named", "https://named.example/", "NEWS"});
    library.LibraryButtons.Append(
        {"Find", "", "<form action=\"https://find.example/s\"><input type=\"text\" name=\"q\" value=\"%%\"></form>",
         "S"});
    library.Icons = {{"news.example", "news icon"}, {"own.example", "library icon"}, {"find.example", "find icon"}};
    library.IconAddresses = {{"named.example", "https://cdn.example/named.ico"}};
    RecordingNotices notices;
    for (int32_t code : {3001, 3002, 3003}) ASSERT_NE(CopyLibraryLink(doc, library, code, notices), -1);
    ASSERT_NE(CopyLibraryButton(doc, library, 1001, notices), -1);
    // The document keeps its own icon for own.example rather than the library's, and the button's
    // site is taken from the action address of its form.
    EXPECT_EQ(doc.Icons,
              (IconMap{{"news.example", "news icon"}, {"own.example", "own icon"}, {"find.example", "find icon"}}));
    // A site with only an icon address brings that address into the document.
    EXPECT_EQ(doc.IconAddresses, library.IconAddresses);
}

TEST(LayoutEntries, ALibraryLinkWithoutDescriptionShowsItsAddress) {
    PortalDocument doc;
    LibraryTables library;
    library.LibraryLinks.Append({"", "https://bare.example/", "NEWS"});  // the line was "[NEWS]" alone
    RecordingNotices notices;
    ASSERT_EQ(CopyLibraryLink(doc, library, 3001, notices), 301);
    // An empty description is filled with the link's URL.
    EXPECT_EQ(doc.Links[1].Description, "https://bare.example/");
}

TEST(LayoutEntries, ButtonCopiesTakeTheSourcesInputAndForm) {
    PortalDocument doc;
    RecordingNotices notices;
    doc.Buttons.Append({"Web", "default", "<form>%%</form>"});
    // The copy goes to the next index, 2, and keeps the source's default input and form under the
    // name "** copy of " plus the source's name.
    EXPECT_EQ(MakeButtonCopy(doc, 1, notices), 102);
    EXPECT_EQ(doc.Buttons[2], (Button{"** copy of Web", "default", "<form>%%</form>"}));
}

TEST(LayoutEntries, LibraryListsFollowTheCategory) {
    LibraryTables library;
    library.AllCategories = {"", "All"};
    library.Categories.Append({"NEWS", "News"});
    library.Categories.Append({"news", "lower case key"});
    library.LibraryLinks.Append({"a", "u", "NEWS"});
    library.LibraryLinks.Append({"b", "u", "SPORT"});  // a key no category has
    library.LibraryLinks.Append({"{deleted}", "u", "NEWS"});
    library.LibraryLinks.Append({"d", "u", "NEWS"});
    // Category 0 is AllCategories and lists every library link except the deleted third one,
    // including a link whose key no category has.
    EXPECT_EQ(Codes(LinkLibraryEntries(library, 0)), (std::vector<int32_t>{3001, 3002, 3004}));
    // Index 1 is the first entry of Categories, so only "NEWS" links pass.
    EXPECT_EQ(Codes(LinkLibraryEntries(library, 1)), (std::vector<int32_t>{3001, 3004}));
    EXPECT_TRUE(LinkLibraryEntries(library, 2).empty());  // keys compare exactly
    // An index past the categories lists nothing.
    EXPECT_TRUE(LinkLibraryEntries(library, 7).empty());

    library.LibraryButtons.Append({"f", "", "<form>", "SPORT"});
    EXPECT_EQ(Codes(ButtonLibraryEntries(library, 0)), std::vector<int32_t>{1001});
    // The button's "SPORT" key matches no category, so it is listed only under category 0.
    EXPECT_TRUE(ButtonLibraryEntries(library, 1).empty());
}

TEST(LayoutEntries, LayoutTextsOfEveryKind) {
    PortalDocument doc = FiveLinks();
    doc.AddTextLine("Weather");
    doc.AddTextLine("");
    const std::pair<int32_t, std::string> cases[] = {
        {501, "\"Weather\""},
        {502, "\"\""},
        {503, "[????]"},  // beyond the texts held
        {302, "Link 2"},
        {300, "[????]"},
        {500, "[????]"},
        {700, "[????]"},
        {901, "[---------- new column ----------]"},
        {910, "[space]"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(LayoutEntryText(doc, code, "\""), text) << code;
}

TEST(LayoutEntries, EntryCodesTellTheirSource) {
    // The cases mark each range and its neighbours: 101 to 299 buttons, 301 to 499 links, 1001 to
    // 2999 library buttons, 3001 to 4999 library links. Everything else, including texts and zero,
    // is Other.
    const std::pair<int32_t, EntrySource> cases[] = {
        {101, EntrySource::PortalButton},   {299, EntrySource::PortalButton}, {300, EntrySource::Other},
        {301, EntrySource::PortalLink},     {499, EntrySource::PortalLink},   {500, EntrySource::Other},
        {501, EntrySource::Other},          {1000, EntrySource::Other},       {1001, EntrySource::LibraryButton},
        {2999, EntrySource::LibraryButton}, {3000, EntrySource::Other},       {3001, EntrySource::LibraryLink},
        {4999, EntrySource::LibraryLink},   {5000, EntrySource::Other},       {0, EntrySource::Other},
    };
    for (const auto& [code, source] : cases) EXPECT_EQ(SourceOfEntryCode(code), source) << code;
}

TEST(LayoutEntries, BlankTextIsOnlyBlanksAndTabs) {
    // The empty string counts as blank too.
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText(" \t "));
    EXPECT_FALSE(IsBlankText(" x "));
}

}  // namespace
}  // namespace kiv
