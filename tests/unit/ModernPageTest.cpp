#include <gtest/gtest.h>

#include "html/HtmlWriter.h"
#include "html/ModernPage.h"
#include "portal/NewPortal.h"
#include "support/RecordingNotices.h"

namespace kiv {
namespace {

using testing::RecordingNotices;
using Kind = RecordingNotices::Kind;

// A modern portal with one button, one link and one label.
PortalDocument ModernPortal(const std::vector<int32_t>& codes) {
    PortalDocument doc;
    ResetToDefaults(doc);
    doc.ModernPage = true;
    doc.Buttons.Append({"Web search", "",
                        "<form action=\"https://search.example/\">\r\n<input name=q value=\"%%\"><input type=submit "
                        "value=Go>\r\n</form>"});
    doc.Links.Append({"News", "https://news.example/"});
    doc.AddTextLine("Weather <b>today</b>");
    for (int32_t code : codes) doc.Layout.Append(code);
    return doc;
}

std::string Page(const PortalDocument& doc) {
    RecordingNotices notices;
    std::string page = PageText(doc, notices);
    EXPECT_TRUE(notices.messages.empty());
    return page;
}

bool Has(const std::string& page, const std::string& piece) { return page.find(piece) != std::string::npos; }

TEST(ModernPage, IsAnHtml5DocumentWithLandmarks) {
    const std::string page = Page(ModernPortal({301}));
    EXPECT_EQ(page.substr(0, page.find("<style>")),
              "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
              "<title>ZEL's Ad-Free Web Portal</title>\r\n");
    EXPECT_EQ(page.substr(page.find("<body>")),
              "<body>\r\n<header>\r\n<h1 class=\"ptitle\">ZEL's Ad-Free Web Portal</h1>\r\n</header>\r\n"
              "<div class=\"ptable\">\r\n<main class=\"pcolumns\">\r\n<div class=\"pcolumn\">\r\n"
              "<a class=\"plink\" href=\"https://news.example/\">News</a>\r\n"
              "</div>\r\n</main>\r\n<footer class=\"pfooter\">\r\nThis portal was created by the KIV from\r\n"
              "<a href=\"https://www.zel.example/\">ZEL Data Systems</a><a class=\"noline\" "
              "href=\"https://www.zel.example/kiv/\" aria-label=\"Lumora Portal Generator\">.</a>\r\n"
              "</footer>\r\n</div>\r\n</body>\r\n</html>\r\n");
    for (const char* fetching : {"<script", "<link", "src=", "@import", "url("})
        EXPECT_FALSE(Has(page, fetching)) << fetching;
}

TEST(ModernPage, CarriesTheSettingsOfThePortal) {
    const struct {
        const char* name;
        void (*change)(PortalDocument&);
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"defaults",
         [](PortalDocument&) {},
         {"font-weight: bold;\r\nfont-style: normal;\r\ntext-align: center;", "a:link { color: #CC0000; }",
          ".pcolumn { display: table-cell;", "@media (max-width: 600px) {"},
         {"prefers-color-scheme", "color-scheme", "text-decoration: underline", "a:hover", ".pcolumn { width"}},
        {"language", [](PortalDocument& d) { d.Language = "pt-BR"; }, {"<html lang=\"pt-BR\">"}, {"lang=\"en\""}},
        {"dark scheme",
         [](PortalDocument& d) {
             d.DarkColors = d.Colors;
             (*d.DarkColors)[PageBackground] = {0, 0, 102};
             (*d.DarkColors)[LinkText] = {255, 255, 0};
         },
         {"<meta name=\"color-scheme\" content=\"light dark\">",
          "@media (prefers-color-scheme: dark) {\r\nbody { background-color: #000066; color: #000000; }",
          "a:link { color: #FFFF00; }\r\na:visited"},
         {}},
        {"equal columns",
         [](PortalDocument& d) {
             d.EqualColumns = true;
             d.Layout.Append(NewColumnCode);
             d.Layout.Append(NewColumnCode);
         },
         {"@media (min-width: 601px) { .pcolumn { width: 33%; } .pcolumn:last-child { width: 34%; } }"},
         {}},
        {"title neither bold nor italic, footer italic",
         [](PortalDocument& d) {
             d.Fonts[TitleFont].Bold = false;
             d.Fonts[FooterFont].Italic = true;
         },
         {".ptitle {\r\nfont-family: arial, helvetica, sans-serif;\r\nfont-size: 20px;\r\nfont-weight: "
          "normal;\r\nfont-style: normal;",
          ".pfooter {\r\nfont-family: arial, helvetica, sans-serif;\r\nfont-size: 10px;\r\nfont-weight: "
          "normal;\r\nfont-style: italic;"},
         {}},
        {"link style 1",
         [](PortalDocument& d) { d.LinkStyle = 1; },
         {"a:hover { background-color: #CCCC99; }"},
         {"text-decoration: none; }"}},
        {"link style 2",
         [](PortalDocument& d) { d.LinkStyle = 2; },
         {"a:hover { background-color: #CCCC99; }", "a.plink { text-decoration: none; }"},
         {"a { text-decoration"}},
        {"link style 3",
         [](PortalDocument& d) { d.LinkStyle = 3; },
         {"a.plink { text-decoration: none; }\r\na.plink:hover { text-decoration: underline; }"},
         {"a:hover { background"}},
        {"link style 7", [](PortalDocument& d) { d.LinkStyle = 7; }, {}, {"a:hover", "text-decoration: none; }"}},
    };
    for (const auto& c : cases) {
        PortalDocument doc = ModernPortal({301});
        c.change(doc);
        const std::string page = Page(doc);
        for (const auto& piece : c.present) EXPECT_TRUE(Has(page, piece)) << c.name << ": " << piece;
        for (const auto& piece : c.absent) EXPECT_FALSE(Has(page, piece)) << c.name << ": " << piece;
    }
}

TEST(ModernPage, LaysOutTheColumnsInLayoutOrder) {
    const std::string page = Page(ModernPortal({101, 301, 910, 901, 501, 901}));
    const size_t start = page.find("<div class=\"pcolumn\">");
    EXPECT_EQ(
        page.substr(start, page.find("</main>") - start),
        "<div class=\"pcolumn\">\r\n"
        "<div class=\"pbutton\">\r\n<div class=\"plink\" id=\"search1\">Web search</div>\r\n"
        "<form action=\"https://search.example/\">\r\n"
        "<input name=q value=\"\" aria-labelledby=\"search1\"><input type=submit value=Go>\r\n</form>\r\n</div>\r\n"
        "<a class=\"plink\" href=\"https://news.example/\">News</a>\r\n"
        "<br>\r\n"
        "</div>\r\n<div class=\"pcolumn\">\r\n"
        "<div class=\"ptext\">Weather <b>today</b></div>\r\n"
        "</div>\r\n<div class=\"pcolumn\">\r\n"
        "</div>\r\n");
}

TEST(ModernPage, EndsTheLayoutAtAnUnexpectedCodeAndStillWritesTheFooter) {
    RecordingNotices notices;
    const std::string page = PageText(ModernPortal({301, 950, 501}), notices);
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].kind, Kind::Error);
    EXPECT_EQ(notices.messages[0].text, "WriteHTML: Unexpected code: 950");
    EXPECT_TRUE(Has(page, "News"));
    EXPECT_FALSE(Has(page, "Weather"));
    EXPECT_TRUE(Has(page, "</main>\r\n<footer class=\"pfooter\">"));
}

TEST(ModernPage, NumbersEachButtonOnThePage) {
    const std::string page = Page(ModernPortal({101, 101}));
    EXPECT_TRUE(Has(page, "id=\"search1\">Web search</div>"));
    EXPECT_TRUE(Has(page, "value=\"\" aria-labelledby=\"search2\">"));
}

TEST(LabelledForm, NamesTheFieldsTheUserTypesInto) {
    const struct {
        const char* form;
        bool blankCaption;
        const char* labelled;
    } cases[] = {
        {"<form><input type=\"text\" name=q value=\"\" size=\"20\"></form>", false,
         "<form><input type=\"text\" name=q value=\"\" size=\"20\" aria-labelledby=\"search4\"></form>"},
        {"<form><INPUT NAME=q><input type=hidden name=a value=b><input type=SUBMIT></form>", false,
         "<form><INPUT NAME=q aria-labelledby=\"search4\"><input type=hidden name=a value=b><input "
         "type=SUBMIT></form>"},
        {"<form><input name=q/><select name=s><option>a</select><textarea name=t></textarea></form>", false,
         "<form><input name=q aria-labelledby=\"search4\"/><select name=s "
         "aria-labelledby=\"search4\"><option>a</select>"
         "<textarea name=t aria-labelledby=\"search4\"></textarea></form>"},
        {"<form><label for=w>Words</label><input id=w name=q><input name=r title=\"Region\"></form>", false,
         "<form><label for=w>Words</label><input id=w name=q><input name=r title=\"Region\"></form>"},
        {"<form><input name=q aria-label=\"Find\"><input type=email name=e></form>", true,
         "<form><input name=q aria-label=\"Find\"><input type=email name=e aria-label=\"Search\"></form>"},
        {"<form><input name=\"q\" value=\"a>b\"></form>", false,
         "<form><input name=\"q\" value=\"a>b\" aria-labelledby=\"search4\"></form>"},
        {"<form><input name=\"q></form>", false, "<form><input name=\"q></form>"},
        {"no form at all", false, "no form at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelledForm(c.form, "search4", c.blankCaption), c.labelled) << c.form;
}

}  // namespace
}  // namespace kiv
