/*
 * Checks how addresses that run scripts, carry data or contain quotes are handled.
 * IsScriptOrDataAddress judges a URL by its scheme, and AddressInAttribute readies an address for
 * a double-quoted HTML attribute. PageText must keep hostile addresses inside their attributes on
 * both page styles. LoadLibraryText must drop javascript: and data: links from a library file with
 * a single warning.
 */
#include <gtest/gtest.h>

#include "html/PageWriter.h"
#include "library/LibraryFile.h"
#include "portal/AddressSafety.h"
#include "portal/NewPortal.h"
#include "support/RecordingNotices.h"

namespace kiv {
namespace {

using testing::RecordingNotices;

TEST(IsScriptOrDataAddress, ReadsTheSchemeAsABrowserDoes) {
    // Case does not matter. Leading blanks and control characters are skipped, and tabs and line
    // breaks inside the scheme are ignored, but a space inside it is not. The word appearing later
    // in the URL does not count, nor does a longer scheme such as "javascripts".
    const struct {
        const char* url;
        bool scriptOrData;
    } cases[] = {
        {"javascript:alert(1)", true},
        {"JavaScript:alert(1)", true},
        {" \x01javascript:alert(1)", true},  // blanks and controls before it do not count
        {"java\tscr\nipt:alert(1)", true},   // nor tabs and line breaks inside it
        {"data:text/html,<script>alert(1)</script>", true},
        {"DATA:image/png;base64,AAAA", true},
        {"https://example.org/javascript:x", false},
        {"https://example.org/?u=data:x", false},
        {"javascripts:x", false},
        {"java script:x", false},
        {"file:///home/ann/notes.html", false},
        {"", false},
        {"news", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsScriptOrDataAddress(c.url), c.scriptOrData) << c.url;
}

// A double quote would end the attribute and let the address add its own; it is written
// encoded, and every other character as it is, so pages without one keep their bytes.
TEST(AddressInAttribute, EncodesOnlyTheDoubleQuote) {
    EXPECT_EQ(AddressInAttribute("http://x.example/a\"onmouseover=\"alert(1)"),
              "http://x.example/a%22onmouseover=%22alert(1)");
    // A "%22" already in the address stays as it is, and "<", ">", "'" and "&" pass through
    // unchanged.
    EXPECT_EQ(AddressInAttribute("https://x.example/?a=1&b='2'<3>%22"), "https://x.example/?a=1&b='2'<3>%22");
}

TEST(PageText, NoAddressLeavesItsAttributeOnEitherPage) {
    // Runs once for the older page style and once for the modern one.
    for (const bool modern : {false, true}) {
        PortalDocument doc;
        ResetToDefaults(doc);
        doc.ModernPage = modern;
        doc.Links.Append({"Hover", "http://x.example/a\"onmouseover=\"alert(1)"});
        doc.FooterLinkUrl = "http://y.example/\"onclick=\"alert(2)";
        // Layout code 301 puts a link on the page, so the hostile link's anchor gets written.
        doc.Layout.Append(301);
        RecordingNotices notices;
        const std::string page = PageText(doc, notices);
        // A quote written raw would leave the text onmouseover=" in the page, opening an attribute
        // of its own.
        EXPECT_EQ(page.find("onmouseover=\""), std::string::npos) << modern;
        EXPECT_EQ(page.find("onclick=\""), std::string::npos) << modern;
        EXPECT_NE(page.find("\"http://x.example/a%22onmouseover=%22alert(1)\""), std::string::npos) << modern;
        EXPECT_NE(page.find("\"http://y.example/%22onclick=%22alert(2)\""), std::string::npos) << modern;
    }
}

TEST(LoadLibraryFile, LeavesOutScriptAndDataAddressesWithAMessage) {
    LibraryTables library;
    std::string errorDetail;
    RecordingNotices notices;
    // The first line is 753, then a [LINKS] section of name and address pairs. The third address
    // is quoted and in capitals, and it is still caught.
    const std::string text =
        "753\r\n[LINKS]\r\nA\r\nhttps://a.example/\r\nRun\r\njavascript:alert(1)\r\n"
        "Show\r\n\"DATA:text/html,x\"\r\nB\r\nhttps://b.example/\r\n";
    EXPECT_TRUE(LoadLibraryText(library, text, true, errorDetail, notices, "/tmp/shared.zel")) << notices.Last();
    // Two of the four links remain, numbered from 1 with no gaps left by the dropped ones.
    ASSERT_EQ(library.LibraryLinks.Count(), 2);
    EXPECT_EQ(library.LibraryLinks[1].Url, "https://a.example/");
    EXPECT_EQ(library.LibraryLinks[2].Url, "https://b.example/");
    // Both dropped links are reported in one warning, which names the file by its base name.
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].kind, RecordingNotices::Kind::Warning);
    EXPECT_EQ(notices.Last(),
              "2 links were left out of shared.zel: a javascript: or data: address runs a script or shows what it "
              "carries on your page, and a file of another program should not bring one.");
}

}  // namespace
}  // namespace kiv
