/*
 * Loads the library file shipped in the data folder and checks that it loads with no notices, has
 * at least the expected number of categories, links and buttons, and that every link and button
 * names a listed category. It also checks that link addresses are https and that each button's
 * search form passes FormFault. FormFault lowercases the form text and runs textual checks in a
 * fixed order, returning the text of the first one that fails. The last test feeds FormFault one
 * good form and six broken ones, so a changed check shows up there first. Each test builds its own
 * LoadedLibrary, so the file is read once per test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "library/LibraryFile.h"
#include "support/RecordingNotices.h"

// The library file that ships beside the program: it must load whole and silently, and every
// search form in it must be one the page can carry.

namespace kiv {
namespace {

// Reads the library file in its constructor and keeps the tables, the recorded notices, the error
// text and the success flag for the test to assert on.
struct LoadedLibrary {
    LibraryTables library;
    testing::RecordingNotices notices;
    std::string errorDetail;
    bool loaded = false;

    LoadedLibrary() {
        loaded =
            LoadLibraryFile(library, std::filesystem::path(KIV_DATA_DIR) / "kivlib1.zel", true, errorDetail, notices);
    }
};

// The cast to unsigned char matters because std::tolower is undefined for negative char values,
// which bytes above 127 would be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Counts occurrences that do not overlap, because each search resumes just past the previous
// match; for example, "aaaa" holds "aa" twice, not three times.
size_t CountOf(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
    return count;
}

// What is wrong with a search form, or "" when it is a single GET form to an https address
// with a named text box and a submit button. Lines of the form are already joined by the reader.
std::string FormFault(const std::string& formHtml) {
    // Lowercasing first lets method="GET" match the "get" pattern, as the good form in
    // FormCheckCatchesBrokenForms shows, and lets tag and attribute names match in any case.
    const std::string form = Lower(formHtml);
    // Checked before the regexes, so an unclosed quote cannot make a later [^"]+ pattern run
    // across the tag's end.
    if (CountOf(form, "\"") % 2 != 0) return "unbalanced double quotes";
    if (CountOf(form, "<form") != 1 || CountOf(form, "</form>") != 1) return "not exactly one form";

    std::smatch openTag;
    // The pattern needs whitespace after "<form", so a bare "<form>" with no attributes fails
    // here.
    if (!std::regex_search(form, openTag, std::regex(R"(<form\s[^>]*>)"))) return "no <form ...> tag";
    const std::string tag = openTag.str();
    if (!std::regex_search(tag, std::regex(R"(\saction="https://[^"\s]+")"))) return "action is not an https address";
    if (!std::regex_search(tag, std::regex(R"(\smethod="get")"))) return "method is not get";
    // Both tags occur exactly once by this point, so comparing the first "</form>" with the
    // opening tag's position settles their order.
    if (form.find("</form>") < static_cast<size_t>(openTag.position())) return "</form> before <form>";

    bool namedTextBox = false;
    bool submitButton = false;
    const std::regex inputTag(R"(<input\s[^>]*>)");
    // Looks at every input tag anywhere in the text. One named text box and one submit button are
    // enough, even if other inputs fail the tests.
    for (auto it = std::sregex_iterator(form.begin(), form.end(), inputTag); it != std::sregex_iterator(); ++it) {
        const std::string input = it->str();
        // The name must hold at least one character, so name="" does not count as a named box.
        if (input.find("type=\"text\"") != std::string::npos &&
            std::regex_search(input, std::regex(R"(\sname="[^"]+")")))
            namedTextBox = true;
        if (input.find("type=\"submit\"") != std::string::npos) submitButton = true;
    }
    if (!namedTextBox) return "no named text box";
    if (!submitButton) return "no submit button";
    return "";
}

// The counts are lower bounds, so the shipped file may grow without breaking this test.
TEST(ShippedLibrary, LoadsWholeWithoutAnyReport) {
    LoadedLibrary shipped;
    EXPECT_TRUE(shipped.loaded);
    EXPECT_EQ(shipped.errorDetail, "");
    // On failure, this prints the last recorded notice so the report shows what the loader
    // objected to.
    EXPECT_TRUE(shipped.notices.messages.empty()) << shipped.notices.Last();
    EXPECT_GE(shipped.library.Categories.Count(), 12);
    EXPECT_GE(shipped.library.LibraryLinks.Count(), 150);
    EXPECT_GE(shipped.library.LibraryButtons.Count(), 20);
    EXPECT_EQ(shipped.library.AllCategories.DisplayName, "All");
}

// Category keys must be unique and have display names, and every link and button must use one of
// those keys.
TEST(ShippedLibrary, EveryEntryBelongsToAListedCategory) {
    LoadedLibrary shipped;
    std::set<std::string> keys;
    for (const auto& category : shipped.library.Categories) {
        EXPECT_TRUE(keys.insert(category.Category).second) << "listed twice: " << category.Category;
        EXPECT_FALSE(category.DisplayName.empty()) << category.Category;
    }
    for (const auto& link : shipped.library.LibraryLinks)
        EXPECT_TRUE(keys.count(link.Category)) << link.Description << ": " << link.Category;
    for (const auto& button : shipped.library.LibraryButtons)
        EXPECT_TRUE(keys.count(button.Category)) << button.Description << ": " << button.Category;
}

// A description may not be empty or start with a space.
TEST(ShippedLibrary, EveryLinkHasATextAndAnHttpsAddress) {
    LoadedLibrary shipped;
    for (const auto& link : shipped.library.LibraryLinks) {
        EXPECT_FALSE(link.Description.empty() || link.Description.front() == ' ') << "[" << link.Description << "]";
        EXPECT_TRUE(link.Url.starts_with("https://")) << link.Description << ": " << link.Url;
        // The page writes the address between double quotes as it stands.
        EXPECT_EQ(link.Url.find_first_of("\" <>"), std::string::npos) << link.Url;
    }
}

// Runs every shipped button's form through FormFault and prints the description and form text when
// a check fails.
TEST(ShippedLibrary, EverySearchFormIsWellFormed) {
    LoadedLibrary shipped;
    for (const auto& button : shipped.library.LibraryButtons) {
        EXPECT_EQ(FormFault(button.FormHtml), "") << button.Description << "\n" << button.FormHtml;
        // The default input lands inside value="...".
        EXPECT_EQ(button.DefaultInput.find_first_of("\"<>"), std::string::npos) << button.Description;
    }
}

// The good form uses an uppercase method and CRLF line breaks between its tags, and still passes.
TEST(ShippedLibrary, FormCheckCatchesBrokenForms) {
    const std::string good =
        "<form action=\"https://search.example/\" method=\"GET\">\r\n"
        "<input type=\"text\" name=\"q\" value=\"%%\">\r\n<input type=\"submit\" value=\"Go\">\r\n</form>";
    EXPECT_EQ(FormFault(good), "");
    // Each broken form breaks exactly one rule, and its fault text is the one its case expects. In
    // the quote case, name="q> leaves 9 double quotes (2+2+2+1+2), an odd count.
    const std::pair<std::string, std::string> broken[] = {
        {"<form action=\"http://search.example/\" method=\"get\"><input type=\"text\" name=\"q\">"
         "<input type=\"submit\"></form>",
         "action is not an https address"},
        {"<form action=\"https://search.example/\" method=\"post\"><input type=\"text\" name=\"q\">"
         "<input type=\"submit\"></form>",
         "method is not get"},
        {"<form action=\"https://search.example/\" method=\"get\"><input type=\"text\">"
         "<input type=\"submit\"></form>",
         "no named text box"},
        {"<form action=\"https://search.example/\" method=\"get\"><input type=\"text\" name=\"q\">"
         "<input type=\"submit\">",
         "not exactly one form"},
        {"<form action=\"https://search.example/\" method=\"get\"><input type=\"text\" name=\"q>"
         "<input type=\"submit\"></form>",
         "unbalanced double quotes"},
        {"<form action=\"https://search.example/\" method=\"get\"><input type=\"text\" name=\"q\">"
         "</form>",
         "no submit button"},
    };
    for (const auto& [form, fault] : broken) EXPECT_EQ(FormFault(form), fault) << form;
}

}  // namespace
}  // namespace kiv
