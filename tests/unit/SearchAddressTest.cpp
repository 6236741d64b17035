/*
 * Checks the round trip from a typed search address to a search form and back. ParseSearchAddress
 * splits the text into the address before "?", its query fields and the index of the field where
 * %s stood, or it fails with a message. SearchFormHtml writes a GET form from that, and
 * SearchAddressOfForm reads such a form back. SearchAddressText gives the typed text again. A form
 * of any other shape is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "library/LibraryFile.h"
#include "portal/SearchAddress.h"
#include "support/RecordingNotices.h"

namespace kiv {
namespace {

using Field = SearchAddress::Field;

// The third value is the index of the field that held %s, and that field's value is empty.
TEST(ParseSearchAddress, TakesTheQueryApartAroundTheSearchWords) {
    const struct {
        const char* typed;
        SearchAddress parsed;
    } cases[] = {
        {"https://www.example.org/search?q=%s&lang=en",
         {"https://www.example.org/search", {{"q", ""}, {"lang", "en"}}, 0}},
        {"  HTTP://Example.org?src=home&query=%s  ", {"HTTP://Example.org", {{"src", "home"}, {"query", ""}}, 1}},
        {"https://a.example/s/?x=a+b%26c&&q=%s&flag",
         {"https://a.example/s/", {{"x", "a b&c"}, {"q", ""}, {"flag", ""}}, 1}},
        {"https://a.example/%C3%A9t%C3%A9?%71=%s", {"https://a.example/%C3%A9t%C3%A9", {{"q", ""}}, 0}},
        {"https://caf\xC3\xA9.example/?q=%s&t=\xE6\xBC\xA2",
         {"https://caf\xC3\xA9.example/", {{"q", ""}, {"t", "\xE6\xBC\xA2"}}, 0}},
    };
    // Outer blanks are trimmed and the letter case of the scheme is kept. In values "+" reads as a
    // blank and %26 as "&". An empty "&&" segment is skipped, and a name without "=" gets an empty
    // value. Escapes before "?" and raw non-ASCII bytes stay as typed.
    for (const auto& c : cases) {
        std::string message;
        const auto address = ParseSearchAddress(c.typed, message);
        ASSERT_TRUE(address) << c.typed << ": " << message;
        EXPECT_EQ(*address, c.parsed) << c.typed;
    }
}

TEST(ParseSearchAddress, RefusesWhatNoFormCanSend) {
    // Only the start of each message is fixed, since the rest may carry detail, so only that start
    // is compared.
    const std::string scheme = "A search address begins with http:// or https:// and a site";
    const std::string noWords = "Put %s in the address where the search words go";
    const std::string outside = "The %s must stand in the query of the address";
    const std::string whole = "The %s must be the whole value of one parameter";
    // "%S" is not taken for %s. A %s in the host, the path or after "#" lies outside the query,
    // and a "#" after the query is refused on its own. A %s next to other text, given twice or
    // used as a name is not a whole value.
    const std::pair<const char*, std::string> cases[] = {
        {"", scheme},
        {"ftp://files.example/?q=%s", scheme},
        {"www.example.org/search?q=%s", scheme},
        {"https://", scheme},
        {"https:///search?q=%s", scheme},
        {"javascript:alert(1)//%s", scheme},
        {"https://www.example.org/search?q=", noWords},
        {"https://www.example.org/search?q=%S", noWords},
        {"https://www.example.org/search/%s", outside},
        {"https://%s.example.org/", outside},
        {"https://www.example.org/search#q=%s", outside},
        {"https://www.example.org/#x?q=%s", outside},
        {"https://www.example.org/search?q=%s#top", "A search form cannot send the part of the address after \"#\""},
        {"https://www.example.org/search?q=news+%s", whole},
        {"https://www.example.org/search?q=%s&r=%s", whole},
        {"https://www.example.org/search?%s=q", whole},
        {"https://www.example.org/search?=%s", "Every parameter of the query needs a name"},
        {"https://www.example.org/search?q=%s&p=100%",
         "Every % in the address must be followed by two hexadecimal digits"},
        {"https://www.example.org/a%zz?q=%s", "Every % in the address must be followed by two hexadecimal digits"},
        {"https://www.example.org/search?q=%s&lang=en us", "A search address cannot hold blanks"},
    };
    for (const auto& [typed, start] : cases) {
        std::string message;
        EXPECT_FALSE(ParseSearchAddress(typed, message)) << typed;
        EXPECT_EQ(message.substr(0, start.size()), start) << typed << " gave: " << message;
    }
}

TEST(SearchFormHtml, WritesTheFieldsInTheOrderOfTheQuery) {
    std::string message;
    const auto address = ParseSearchAddress("https://www.example.org/search?src=home&q=%s&lang=en", message);
    ASSERT_TRUE(address);
    // Fixed fields become hidden inputs, in the order of the query. The search field becomes a
    // text input whose value is "%%", the default input marker.
    EXPECT_EQ(
        SearchFormHtml(*address),
        "<form action=\"https://www.example.org/search\" method=\"get\">\r\n"
        "<input type=\"hidden\" name=\"src\" value=\"home\"><input type=\"text\" name=\"q\" value=\"%%\" size=\"20\">"
        "<input type=\"hidden\" name=\"lang\" value=\"en\">\r\n"
        "<input type=\"submit\" value=\"Search\">\r\n"
        "</form>");
}

// What the address holds that HTML or the default input marker would take for their own.
TEST(SearchFormHtml, WritesAttributeValuesAsText) {
    std::string message;
    const auto address = ParseSearchAddress("https://a.example/s?x=%22%3Cb%3E%26amp%3B%25%25&q=%s", message);
    ASSERT_TRUE(address);
    // The parsed value has its escapes undone: it holds a quote, a tag, an entity and two percent
    // signs.
    EXPECT_EQ(address->Fields[0].Value, "\"<b>&amp;%%");
    // In the form each comes out as an entity. & becomes &amp; even inside "&amp;", and % becomes
    // &#37;, so the "%%" in a value cannot be taken for the marker.
    EXPECT_NE(SearchFormHtml(*address).find("value=\"&quot;&lt;b&gt;&amp;amp;&#37;&#37;\""), std::string::npos);
}

TEST(SearchAddressOfForm, GivesBackTheAddressOfAFormMadeFromOne) {
    const char* const typed[] = {
        "https://www.example.org/search?q=%s&lang=en",
        "http://example.org?src=home&query=%s",
        "https://a.example/s/?x=a+b%26c&q=%s&flag=",
        "https://a.example/s?x=%22%3Cb%3E%26amp;%25%25%3D%2B%23&q=%s",
        "https://caf\xC3\xA9.example/?q=%s&t=\xE6\xBC\xA2",
    };
    for (const char* text : typed) {
        std::string message;
        const auto address = ParseSearchAddress(text, message);
        ASSERT_TRUE(address) << text;
        const auto readBack = SearchAddressOfForm(SearchFormHtml(*address));
        ASSERT_TRUE(readBack) << text;
        EXPECT_EQ(*readBack, *address) << text;
        // The text comes back byte for byte as typed, including escapes such as %26, %3D and %23
        // and the "=" after flag.
        EXPECT_EQ(SearchAddressText(*readBack), text);
    }
}

TEST(SearchAddressOfForm, ReadsEveryFormOfTheShippedLibrary) {
    LibraryTables library;
    std::string detail;
    testing::RecordingNotices notices;
    // KIV_DATA_DIR is pasted in front of the file name, so it must be a string literal.
    ASSERT_TRUE(LoadLibraryFile(library, KIV_DATA_DIR "/kivlib1.zel", true, detail, notices));
    for (const LibraryButton& button : library.LibraryButtons)
        EXPECT_TRUE(SearchAddressOfForm(button.FormHtml)) << button.Description;
    const auto debian = std::find_if(library.LibraryButtons.begin(), library.LibraryButtons.end(),
                                     [](const LibraryButton& b) { return b.Description == "Debian packages"; });
    ASSERT_NE(debian, library.LibraryButtons.end());
    EXPECT_EQ(SearchAddressText(*SearchAddressOfForm(debian->FormHtml)),
              "https://packages.debian.org/search?keywords=%s&searchon=names&suite=stable&section=all");
}

TEST(SearchAddressOfForm, LeavesOtherFormsAlone) {
    const char* const forms[] = {
        "<form action=\"https://a.example/\" method=\"post\"><input name=q value=\"%%\"></form>",
        "<form action=\"https://a.example/\"><input name=q value=\"%%\"><select name=s></select></form>",
        "<form action=\"https://a.example/\">Find: <input name=q value=\"%%\"></form>",
        "<form action=\"https://a.example/\"><input name=q value=\"%%\" placeholder=\"words\"></form>",
        "<form action=\"https://a.example/\" target=\"_blank\"><input name=q value=\"%%\"></form>",
        "<form action=\"https://a.example/?lang=en\"><input name=q value=\"%%\"></form>",
        "<form action=\"/search\"><input name=q value=\"%%\"></form>",
        "<form action=\"https://a.example/\"><input name=q value=\"\"></form>",
        "<form action=\"https://a.example/\"><input name=q value=\"%%\"><input name=r value=\"%%\"></form>",
        "<form action=\"https://a.example/\"><input name=q value=\"%%\"><input type=submit name=go value=Go></form>",
        "<form action=\"https://a.example/\"><input name=q value=\"%%\">",
        "<form action=\"https://a.example/><input name=q value=\"%%\"></form>",
        "{deleted}\r\n",
        "",
    };
    // Each form differs from an accepted one in a single way: a post method, a select, loose text,
    // an extra attribute, a target, a query in the action, a relative action, no marker, two
    // markers, a named submit, no closing tag or a broken quote. The last two entries are not
    // forms at all.
    for (const char* form : forms) EXPECT_FALSE(SearchAddressOfForm(form)) << form;
}

}  // namespace
}  // namespace kiv
