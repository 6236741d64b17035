/*
 * Tests the modern HTML page a portal becomes: its skeleton and landmarks, the style sheet that
 * carries colours, fonts, columns and a dark scheme, the cards built from layout codes, the names
 * given to search fields, and the icons beside links. ModernPortal builds a portal with one
 * button, one link and one label, and the test appends its own layout codes. Page renders it with
 * PageText and requires that no notice was recorded. Icons stored at the sheet's size are packed
 * into one shared picture, which IconSheetMemo keeps so that an unchanged set is not drawn again.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "base/Base64.h"
#include "html/IconSheet.h"
#include "html/LinkIcon.h"
#include "html/ModernPage.h"
#include "html/PageWords.h"
#include "html/PageWriter.h"
#include "html/Palette.h"
#include "html/PngWriter.h"
#include "icons/RasterImage.h"
#include "portal/ModernSettings.h"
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
    // The %% in the form becomes an empty value on the page, as the layout tests below show.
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
    // The streamed message is evaluated only when the check fails, so front is never read from an
    // empty list.
    EXPECT_TRUE(notices.messages.empty()) << notices.messages.front().text;
    return page;
}

bool Has(const std::string& page, const std::string& piece) { return page.find(piece) != std::string::npos; }

std::string NewsIcon() {
    return "<span class=\"picon " + HueClass(MonogramOf({"News", "https://news.example/"}).Hue) +
           "\" aria-hidden=\"true\">N</span>";
}

TEST(ModernPage, IsAnHtml5DocumentWithLandmarks) {
    const std::string page = Page(ModernPortal({301}));
    // The head is compared exactly up to the style sheet, whose content the later tests check in
    // pieces.
    EXPECT_EQ(page.substr(0, page.find("<style>")),
              "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
              "<meta name=\"color-scheme\" content=\"light dark\">\r\n"
              "<title>ZEL's Ad-Free Web Portal</title>\r\n");
    EXPECT_EQ(
        page.substr(page.find("<body>")),
        "<body>\r\n<header class=\"ptop\">\r\n<h1 class=\"ptitle\">ZEL's Ad-Free Web Portal</h1>\r\n</header>\r\n"
        "<main class=\"pgrid\">\r\n<div class=\"pcolumn\">\r\n<section class=\"pcard\">\r\n<ul class=\"plinks\">\r\n"
        "<li><a class=\"plink\" href=\"https://news.example/\">" +
            NewsIcon() +
            "News</a></li>\r\n"
            "</ul>\r\n</section>\r\n</div>\r\n</main>\r\n<footer class=\"pfooter\">\r\nThis portal was created by the "
            "KIV from\r\n"
            "<a href=\"https://www.zel.example/\">ZEL Data Systems</a><a class=\"noline\" "
            "href=\"https://www.zel.example/kiv/\" aria-label=\"Lumora Portal Generator\">.</a>\r\n"
            "</footer>\r\n</body>\r\n</html>\r\n");
    // With no icons stored, the page must load nothing: no script, linked sheet, source attribute,
    // import or url() reference.
    for (const char* fetching : {"<script", "<link", "src=", "@import", "url("})
        EXPECT_FALSE(Has(page, fetching)) << fetching;
}

// The style sheet between the dark mode query and its end.
std::string DarkRules(const std::string& page) {
    // The dark block ends at the first closing brace that stands alone on its line after the
    // query; a page with no such query gives an empty string.
    const size_t start = page.find("@media (prefers-color-scheme: dark) {");
    return start == std::string::npos ? "" : page.substr(start, page.find("\r\n}\r\n", start) - start);
}

TEST(ModernPage, CarriesTheSettingsOfThePortal) {
    // Each case changes a default modern portal and lists the pieces its page must contain and
    // must not contain.
    const struct {
        const char* name;
        void (*change)(PortalDocument&);
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"defaults",
         [](PortalDocument&) {},
         {":root { --page: #FFFFFF; --card: #FFFFFF;", "--link: #CC0000; --visited: #330099;",
          "a:link { color: var(--link); }", ".ptitle { font-size: 30px; font-weight: 700; }",
          ".ptext { font-size: 18px; font-weight: 600; }", ".plink, .pcaption { font-size: 15px; font-weight: 400; }",
          "@media (max-width: 600px) {", "@media (prefers-reduced-motion: reduce)",
          ":focus-visible { outline: 3px solid var(--link);"},
         {"--active: #FF3300;", "--hover: #CCCC99;", "times new roman", "inset", "outset", "@media (min-width",
          "color-mix(", "light-dark("}},
        {"language", [](PortalDocument& d) { d.Language = "pt-BR"; }, {"<html lang=\"pt-BR\">"}, {"lang=\"en\""}},
        {"two columns",
         [](PortalDocument& d) { d.Layout.Append(NewColumnCode); },
         {"@media (min-width: 601px) { .pgrid { grid-template-columns: repeat(2, auto); } }"},
         {"min-width: 1025px"}},
        {"five equal columns",
         [](PortalDocument& d) {
             // Four new-column codes after the link make five columns, which the grid reaches in
             // steps of two, four and five equal columns at 601, 1025 and 1400 pixels.
             d.EqualColumns = true;
             for (int k = 0; k < 4; ++k) d.Layout.Append(NewColumnCode);
         },
         {"@media (min-width: 601px) { .pgrid { grid-template-columns: repeat(2, minmax(0, 1fr)); } }",
          "@media (min-width: 1025px) { .pgrid { grid-template-columns: repeat(4, minmax(0, 1fr)); } }",
          "@media (min-width: 1400px) { .pgrid { grid-template-columns: repeat(5, minmax(0, 1fr)); } }"},
         {}},
        {"fonts the user chose",
         [](PortalDocument& d) {
             // Each changed font is written with its own family in lower case followed by
             // fallbacks, its size and its weight and style. The label font is left alone and
             // keeps the page's 18px at weight 600.
             d.Fonts[TitleFont].Bold = false;
             d.Fonts[LinkFont] = {"VERDANA", 13, false, false};
             d.Fonts[FooterFont].Italic = true;
         },
         {".ptitle { font-family: arial, helvetica, sans-serif; font-size: 20px; font-weight: normal; font-style: "
          "normal; }",
          ".plink, .pcaption { font-family: verdana, arial, helvetica, sans-serif; font-size: 13px; font-weight: "
          "normal;",
          ".pfooter { font-family: arial, helvetica, sans-serif; font-size: 10px; font-weight: normal; font-style: "
          "italic; }",
          ".ptext { font-size: 18px; font-weight: 600; }"},
         {".ptitle { font-size: 24px; }", ".plink, .pcaption { font-size: 16px; }"}},
    };
    for (const auto& c : cases) {
        PortalDocument doc = ModernPortal({301});
        c.change(doc);
        const std::string page = Page(doc);
        for (const auto& piece : c.present) EXPECT_TRUE(Has(page, piece)) << c.name << ": " << piece;
        for (const auto& piece : c.absent) EXPECT_FALSE(Has(page, piece)) << c.name << ": " << piece;
    }
}

TEST(ModernPage, RowsHoverInThePortalsHoverColourWithLinkStyles1And2) {
    // Styles 1 and 2 take the hover colour from the portal's colours, while the others take a
    // hover colour the palette derives. The check after the loop shows the two differ, so a wrong
    // choice would be seen.
    for (const int16_t style : {0, 1, 2, 3, 7}) {
        PortalDocument doc = ModernPortal({301});
        doc.LinkStyle = style;
        // The expected hover colour comes from LightPalette itself, so only the choice between the
        // two sources is tested.
        const bool ownHover = style == 1 || style == 2;
        EXPECT_TRUE(Has(Page(doc), ":root { --page: #FFFFFF; --card: #FFFFFF; --hover: " +
                                       ColorHex(LightPalette(doc.Colors, ownHover).Hover) + ";"))
            << style;
    }
    EXPECT_NE(LightPalette(ModernPortal({}).Colors, true).Hover, LightPalette(ModernPortal({}).Colors, false).Hover);
}

TEST(ModernPage, DarkModeTakesTheDarkSchemeOrDerivesOne) {
    PortalDocument doc = ModernPortal({301});
    // With no dark scheme stored, the page derives one with a fixed dark page and card and turns
    // off the shadow.
    const std::string derived = DarkRules(Page(doc));
    ASSERT_FALSE(derived.empty());
    EXPECT_TRUE(Has(derived, ":root { --page: #1A1A1A; --card: #242424;")) << derived;
    EXPECT_TRUE(Has(derived, "--shadow: none;"));
    // A copied scheme with two changed colours must show those colours in the dark block instead
    // of the derived ones.
    doc.DarkColors = doc.Colors;
    (*doc.DarkColors)[TableBackground] = {0, 0, 102};
    (*doc.DarkColors)[LinkText] = {255, 255, 0};
    const std::string chosen = DarkRules(Page(doc));
    EXPECT_TRUE(Has(chosen, "--card: #000066;")) << chosen;
    EXPECT_TRUE(Has(chosen, "--link: #FFFF00;")) << chosen;
}

TEST(ModernPage, LaysOutLabelsAsCardsInTheLayoutsColumns) {
    // 101 places the button and 301 the link inside one card, and 910 then 901 close that card and
    // its column. 501 opens a card with the label in the second column, and the last 901 leaves a
    // third column empty.
    const std::string page = Page(ModernPortal({101, 301, 910, 901, 501, 901}));
    const size_t start = page.find("<div class=\"pcolumn\">");
    EXPECT_EQ(
        page.substr(start, page.find("</main>") - start),
        "<div class=\"pcolumn\">\r\n<section class=\"pcard\">\r\n"
        "<div class=\"pbutton\">\r\n<div class=\"pcaption\" id=\"search1\">Web search</div>\r\n"
        "<form action=\"https://search.example/\">\r\n"
        "<input name=q value=\"\" aria-labelledby=\"search1\"><input type=submit value=Go>\r\n</form>\r\n</div>\r\n"
        "<ul class=\"plinks\">\r\n<li><a class=\"plink\" href=\"https://news.example/\">" +
            NewsIcon() +
            "News</a></li>\r\n</ul>\r\n"
            "</section>\r\n</div>\r\n<div class=\"pcolumn\">\r\n"
            "<section class=\"pcard\">\r\n<h2 class=\"ptext\">Weather <b>today</b></h2>\r\n</section>\r\n"
            "</div>\r\n<div class=\"pcolumn\">\r\n"
            "</div>\r\n");
}

TEST(ModernPage, ASpaceInsideACardDividesItsRows) {
    // A space between two rows of links draws a rule inside the card. The space just before the
    // second label draws nothing, because the label opens a card of its own.
    const std::string page = Page(ModernPortal({501, 301, 910, 301, 910, 501}));
    const std::string row = "<li><a class=\"plink\" href=\"https://news.example/\">" + NewsIcon() + "News</a></li>\r\n";
    const size_t start = page.find("<section");
    EXPECT_EQ(
        page.substr(start, page.find("</main>") - start),
        "<section class=\"pcard\">\r\n<h2 class=\"ptext\">Weather <b>today</b></h2>\r\n<ul class=\"plinks\">\r\n" +
            row + "</ul>\r\n<hr class=\"pspace\">\r\n<ul class=\"plinks\">\r\n" + row +
            "</ul>\r\n</section>\r\n"
            "<section class=\"pcard\">\r\n<h2 class=\"ptext\">Weather <b>today</b></h2>\r\n</section>\r\n</div>\r\n");
}

TEST(ModernPage, NamesABlankCaptionsFieldInThePagesLanguage) {
    // A caption of one space cannot name the field, so the field gets an aria-label in the page's
    // language instead.
    PortalDocument doc = ModernPortal({101});
    doc.Buttons[1].Description = " ";
    doc.Language = "zh-Hans-CN";
    EXPECT_TRUE(Has(Page(doc), "<input name=q value=\"\" aria-label=\"搜索\">"));
}

TEST(ModernPage, EndsTheLayoutAtAnUnexpectedCodeAndStillWritesTheFooter) {
    RecordingNotices notices;
    // The unknown code 950 raises one error notice and ends the layout there, so the label after
    // it is never written. The main element is still closed and the footer still follows.
    const std::string page = PageText(ModernPortal({301, 950, 501}), notices);
    ASSERT_EQ(notices.messages.size(), 1u);
    EXPECT_EQ(notices.messages[0].kind, Kind::Error);
    EXPECT_EQ(notices.messages[0].text, "WriteHTML: Unexpected code: 950");
    EXPECT_TRUE(Has(page, "News"));
    EXPECT_FALSE(Has(page, "Weather"));
    EXPECT_TRUE(Has(page, "</main>\r\n<footer class=\"pfooter\">"));
}

TEST(ModernPage, NumbersEachButtonOnThePage) {
    // The one button placed twice gets the ids search1 and search2, because the numbers count
    // placements on the page.
    const std::string page = Page(ModernPortal({101, 101}));
    EXPECT_TRUE(Has(page, "id=\"search1\">Web search</div>"));
    EXPECT_TRUE(Has(page, "value=\"\" aria-labelledby=\"search2\">"));
}

TEST(SearchWordIn, CaptionsTheGenericSearchButtonInThePageLanguage) {
    // Only a submit button whose value is the plain word Search, in any letter case, is
    // recaptioned; the tag's own letter case is kept. A caption the user wrote, a text field's
    // value and English pages stay as they are.
    const struct {
        const char* language;
        const char* form;
        const char* captioned;
    } cases[] = {
        {"zh-Hans-CN", R"(<form><input name="q"><input type="submit" value="Search"></form>)",
         R"(<form><input name="q"><input type="submit" value="搜索"></form>)"},
        {"de-CH", R"(<form><INPUT TYPE=SUBMIT VALUE=search></form>)",
         R"(<form><INPUT TYPE=SUBMIT VALUE=Suche></form>)"},
        {"de", R"(<form><input type="submit" value="Google Search"></form>)",
         R"(<form><input type="submit" value="Google Search"></form>)"},  // the user's own caption
        {"fr", R"(<form><input type="text" value="Search"></form>)",
         R"(<form><input type="text" value="Search"></form>)"},  // a field's text, not a button
        {"en", R"(<form><input type="submit" value="Search"></form>)",
         R"(<form><input type="submit" value="Search"></form>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(SearchWordIn(c.form, WordsFor(c.language)), c.captioned) << c.language;
}

TEST(LabelledForm, NamesTheFieldsTheUserTypesInto) {
    // Each case gives a form, the attribute to add and the expected result. Every field the user
    // types into gets the attribute, including select, textarea and an email field. Hidden and
    // submit inputs are skipped, as are fields already named by a label, a title or an aria-label.
    // A > inside a quoted value does not end the tag, and the attribute goes before a self-closing
    // slash. A tag with an unclosed quote, or text with no form, comes back unchanged.
    const std::string byCaption = " aria-labelledby=\"search4\"";
    const struct {
        const char* form;
        std::string name;
        const char* labelled;
    } cases[] = {
        {"<form><input type=\"text\" name=q value=\"\" size=\"20\"></form>", byCaption,
         "<form><input type=\"text\" name=q value=\"\" size=\"20\" aria-labelledby=\"search4\"></form>"},
        {"<form><INPUT NAME=q><input type=hidden name=a value=b><input type=SUBMIT></form>", byCaption,
         "<form><INPUT NAME=q aria-labelledby=\"search4\"><input type=hidden name=a value=b><input "
         "type=SUBMIT></form>"},
        {"<form><input name=q/><select name=s><option>a</select><textarea name=t></textarea></form>", byCaption,
         "<form><input name=q aria-labelledby=\"search4\"/><select name=s "
         "aria-labelledby=\"search4\"><option>a</select>"
         "<textarea name=t aria-labelledby=\"search4\"></textarea></form>"},
        {"<form><label for=w>Words</label><input id=w name=q><input name=r title=\"Region\"></form>", byCaption,
         "<form><label for=w>Words</label><input id=w name=q><input name=r title=\"Region\"></form>"},
        {"<form><input name=q aria-label=\"Find\"><input type=email name=e></form>", " aria-label=\"Search\"",
         "<form><input name=q aria-label=\"Find\"><input type=email name=e aria-label=\"Search\"></form>"},
        {"<form><input name=\"q\" value=\"a>b\"></form>", byCaption,
         "<form><input name=\"q\" value=\"a>b\" aria-labelledby=\"search4\"></form>"},
        {"<form><input name=\"q></form>", byCaption, "<form><input name=\"q></form>"},
        {"no form at all", byCaption, "no form at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelledForm(c.form, c.name), c.labelled) << c.form;
}

// However detailed the icons, they add at most their bound to the page: the sites past it show
// their monograms, and those first on the page keep their pictures.
TEST(ModernPage, IconsAddAtMostTheirBoundToThePage) {
    PortalDocument doc = ModernPortal({});
    doc.Layout.Append(LabelCode(1));
    // Each site gets 4000 bytes of one repeated byte. This is not a picture that decodes, so it is
    // written as stored, and all 198 together far exceed MaxIconBytesOnPage.
    for (int n = 0; n < 198; ++n) {  // with News, the 199 links a layout can hold
        const std::string site = "site" + std::to_string(n) + ".example";
        doc.Links.Append({"Link " + std::to_string(n), "https://" + site + "/"});
        doc.Layout.Append(LinkCode(doc.Links.Count()));
        doc.Icons[site] = std::string(4000, static_cast<char>(n));  // 5.3 KB in base64
    }
    const std::string withIcons = Page(doc);
    PortalDocument withoutIcons = doc;
    withoutIcons.Icons.clear();
    // The page with icons may be at most the bound larger than the same page without them. Sites
    // past the bound show monograms instead; for Link 197 that is L1, the initials of its two
    // words.
    EXPECT_LE(withIcons.size(), Page(withoutIcons).size() + MaxIconBytesOnPage);
    EXPECT_TRUE(Has(withIcons, "class=\"picon i0\""));
    EXPECT_TRUE(Has(withIcons, ">L1</span>"));  // the last site's monogram
}

// A PNG of the given side in one colour, opaque.
std::string OneColourPng(int side, uint8_t red, uint8_t green, uint8_t blue) {
    // The pixels are stored row by row, four bytes each in red, green, blue and alpha order.
    Rgba image{side, side, {}};
    for (int i = 0; i < side * side; ++i) image.pixels.insert(image.pixels.end(), {red, green, blue, 255});
    return EncodePng(image);
}

// The picture of the rule that begins with `rule`, decoded.
Rgba PictureAfter(const std::string& page, const std::string& rule) {
    // The payload runs from just after the seven characters of base64, to the closing parenthesis
    // of the url. A payload that is not valid base64 becomes an empty string, so DecodeRaster
    // fails and explains why.
    const size_t start = page.find("base64,", page.find(rule));
    const size_t end = page.find(')', start);
    std::string why;
    const auto picture = DecodeRaster(DecodeBase64(page.substr(start + 7, end - start - 7)).value_or(""), why);
    EXPECT_TRUE(picture) << why;
    return picture.value_or(Rgba{});
}

// The icons kept at their size share one picture, each class showing its own cell of it at the
// size the page shows; an icon of another size, or one that does not decode, keeps a picture of
// its own.
TEST(ModernPage, StoredIconsShareOnePicture) {
    PortalDocument doc = ModernPortal({LabelCode(1), LinkCode(1)});
    // The 18 sheet-size icons fill more than one row of the sheet, so it has two rows. The
    // 16-pixel news icon and the truncated PNG each keep a picture of their own, making 20 sites
    // with icons.
    for (int n = 0; n < 18; ++n) {  // past one row of the sheet
        const std::string site = "site" + std::to_string(n) + ".example";
        doc.Links.Append({"Link " + std::to_string(n), "https://" + site + "/"});
        doc.Layout.Append(LinkCode(doc.Links.Count()));
        doc.Icons[site] = OneColourPng(IconSide, static_cast<uint8_t>(10 * n), 7, 200);
    }
    doc.Icons["news.example"] = OneColourPng(16, 1, 2, 3);
    doc.Links.Append({"Broken", "https://broken.example/"});
    doc.Layout.Append(LinkCode(doc.Links.Count()));
    const std::string whole = OneColourPng(IconSide, 9, 9, 9);
    const std::string broken = whole.substr(0, whole.size() / 2);
    doc.Icons["broken.example"] = broken;
    const std::string page = Page(doc);
    const IconSites sites = IconSitesOnPage(doc);
    ASSERT_EQ(sites.size(), 20u);
    const std::string& news = IconClass(sites.at("news.example"));
    EXPECT_EQ(PictureAfter(page, "." + news + "{background-image").width, 16);
    EXPECT_TRUE(Has(page, "." + IconClass(sites.at("broken.example")) + "{background-image:url(data:image/png;base64," +
                              EncodeBase64(broken) + ")}"));

    const Rgba sheet = PictureAfter(page, "." + IconClass(sites.at("site0.example")) + ",");
    EXPECT_EQ(sheet.width, IconSheetColumns * IconSheetCell);
    EXPECT_EQ(sheet.height, 2 * IconSheetCell);
    // The shown size is half the sheet's pixel size, so each cell appears at half its pixels.
    EXPECT_TRUE(Has(page, "background-size:336px 42px}"));  // half its pixels: two for each point
    for (int n = 0; n < 18; ++n) {
        const std::string rule =
            "." + IconClass(sites.at("site" + std::to_string(n) + ".example")) + "{background-position:";
        // The starting values only need to be overwritten; sscanf must read both numbers.
        int left = 1, top = 1;
        ASSERT_TRUE(Has(page, rule)) << n;
        ASSERT_EQ(std::sscanf(page.c_str() + page.find(rule) + rule.size(), "%dpx %dpx", &left, &top), 2) << n;
        // The position is the negated offset of the cell in page points, so doubling it and
        // subtracting moves a cell-relative x and y onto the sheet's pixels.
        const auto pixel = [&](int x, int y) {  // of the sheet, from its cell's top left corner
            const uint8_t* at = &sheet.pixels[((y - top * 2) * sheet.width + x - left * 2) * 4];
            return std::vector<uint8_t>(at, at + 4);
        };
        EXPECT_EQ(pixel(0, 0), (std::vector<uint8_t>{uint8_t(10 * n), 7, 200, 255})) << n;
        EXPECT_EQ(pixel(IconSide - 1, IconSide - 1), pixel(0, 0)) << n;
        // One pixel past the icon's side, to the right or below, is transparent, so cells are
        // spaced wider than the icons.
        EXPECT_EQ(pixel(IconSide, IconSide - 1)[3], 0) << n;  // the gutter
        EXPECT_EQ(pixel(IconSide - 1, IconSide)[3], 0) << n;
    }
    size_t pictures = 0;
    // Counting base64 markers counts the pictures embedded in the page.
    for (size_t at = page.find("base64,"); at != std::string::npos; at = page.find("base64,", at + 1)) ++pictures;
    EXPECT_EQ(pictures, 3u);  // the sheet, the small icon and the broken one
}

// The preview keeps the last sheet: a change elsewhere draws nothing anew, a changed icon does.
TEST(ModernPage, AKeptSheetFollowsTheIcons) {
    // Both maps give site b the same white icon, so only site a's icon differs between them.
    const std::string white = OneColourPng(IconSide, 255, 255, 255);
    const IconMap red = {{"a.example", OneColourPng(IconSide, 255, 0, 0)}, {"b.example", white}};
    const IconMap blue = {{"a.example", OneColourPng(IconSide, 0, 0, 255)}, {"b.example", white}};
    const IconSites sites = {{"a.example", 0}, {"b.example", 1}};
    IconSheetMemo memo;
    const IconSheet& first = memo.SheetOf(red, sites);
    const std::string redSheet = first.Png;
    // Asking again with the same icons returns the very same sheet object, not a redrawn one.
    EXPECT_EQ(&memo.SheetOf(red, sites), &first);
    EXPECT_EQ(memo.SheetOf(red, sites).Png, redSheet);
    // A changed icon draws the sheet anew, matching a sheet made from scratch.
    EXPECT_EQ(memo.SheetOf(blue, sites).Png, MakeIconSheet(blue, sites).Png);
    EXPECT_NE(memo.SheetOf(blue, sites).Png, redSheet);
}

}  // namespace
}  // namespace kiv
