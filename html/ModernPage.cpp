#include "html/ModernPage.h"

#include <algorithm>
#include <string_view>

#include "base/Notices.h"
#include "html/HtmlWriter.h"
#include "html/LayoutWalk.h"
#include "portal/FormTags.h"
#include "portal/ModernSettings.h"
#include "portal/NewPortal.h"
#include "portal/WebAddresses.h"

namespace kiv {
namespace {

using Colors = std::array<Color, ColorSlotCount>;

// Below this width the columns stack and targets grow to the size of a finger.
constexpr const char* NarrowScreen = "(max-width: 600px)";
constexpr const char* WideScreen = "(min-width: 601px)";
constexpr const char* Border = "1px outset #808080";
constexpr const char* CellBorder = "1px inset #808080";

std::string Hex(const Colors& colors, int slot) { return ColorHex(colors[static_cast<size_t>(slot)]); }

// A heading is bold by default, so weight and style are always written.
void WriteFontRules(TextWriter& out, const PortalDocument& doc, FontSlot slot) {
    const Font& font = doc.Fonts[slot];
    out.Line("font-family: ", FontFamilyList(doc, font.Face), ";");
    out.Line("font-size: ", std::to_string(font.Size), "px;");
    out.Line("font-weight: ", font.Bold ? "bold" : "normal", ";");
    out.Line("font-style: ", font.Italic ? "italic" : "normal", ";");
}

bool HasHoverBackground(const PortalDocument& doc) { return doc.LinkStyle == 1 || doc.LinkStyle == 2; }

// The colours of one scheme: the whole style sheet for the light one, the same rules again
// inside the dark mode query.
void WriteColorRules(TextWriter& out, const PortalDocument& doc, const Colors& colors) {
    out.Line("body { background-color: ", Hex(colors, PageBackground), "; color: ", Hex(colors, LabelText), "; }");
    out.Line(".ptitle { color: ", Hex(colors, TitleText), "; }");
    out.Line(".ptable, .pfooter { background-color: ", Hex(colors, TableBackground), "; }");
    out.Line("a:link { color: ", Hex(colors, LinkText), "; }");
    out.Line("a:visited { color: ", Hex(colors, VisitedLink), "; }");
    out.Line("a:active { color: ", Hex(colors, ActiveLink), "; }");
    if (HasHoverBackground(doc)) out.Line("a:hover { background-color: ", Hex(colors, HoverBackground), "; }");
}

// The styles without underline apply to the portal's links, which stand on lines of their own;
// the footer's link stands in a sentence, where only its underline tells it from the words
// around it whatever the colours.
void WriteLinkDecoration(TextWriter& out, const PortalDocument& doc) {
    if (doc.LinkStyle == 2 || doc.LinkStyle == 3) out.Line("a.plink { text-decoration: none; }");
    if (doc.LinkStyle == 3) out.Line("a.plink:hover { text-decoration: underline; }");
}

void WriteStyleSheet(TextWriter& out, const PortalDocument& doc) {
    const ColumnWidths widths = CountColumns(doc);
    out.Line("<style>");
    WriteColorRules(out, doc, doc.Colors);
    out.Line("form { margin-bottom: 0; }");
    out.Line(".ptitle {");
    WriteFontRules(out, doc, TitleFont);
    out.Line("text-align: center;");
    out.Line("margin: 0 0 1em;");
    out.Line("}");
    out.Line(".ptable { display: table; margin-left: auto; margin-right: auto; border: ", Border,
             "; border-spacing: 2px; }");
    out.Line(".pcolumns { display: table-row; }");
    out.Line(".pcolumn { display: table-cell; vertical-align: top; padding: 5px; border: ", CellBorder,
             "; overflow-wrap: break-word; }");
    if (doc.EqualColumns)
        out.Line("@media ", WideScreen, " { .pcolumn { width: ", std::to_string(widths.Width),
                 "%; } .pcolumn:last-child { width: ", std::to_string(widths.LastWidth), "%; } }");
    out.Line(".ptext {");
    WriteFontRules(out, doc, LabelFont);
    out.Line("text-align: left;");
    out.Line("}");
    out.Line(".plink {");
    WriteFontRules(out, doc, LinkFont);
    out.Line("text-align: left;");
    out.Line("}");
    out.Line("a.plink { display: flex; align-items: center; width: fit-content; min-height: 24px; }");
    out.Line(".pbutton { margin-bottom: 1em; }");
    out.Line(".pbutton input, .pbutton select, .pbutton button { max-width: 100%; min-height: 24px; }");
    out.Line(".pfooter {");
    WriteFontRules(out, doc, FooterFont);
    out.Line("display: table-caption; caption-side: bottom; text-align: left; padding: 5px; border: ", Border, ";");
    out.Line("}");
    // The maker's mark is a target of its own, big enough to tap, not a word of the text.
    out.Line(
        ".noline { text-decoration: none; display: inline-block; min-width: 24px; min-height: 24px; text-align: "
        "center; }");
    WriteLinkDecoration(out, doc);
    out.Line("@media ", NarrowScreen, " {");
    out.Line(".ptable, .pcolumns, .pcolumn, .pfooter { display: block; }");
    out.Line("a.plink, .pbutton input, .pbutton select, .pbutton button { min-height: 44px; }");
    out.Line("}");
    if (doc.DarkColors) {
        out.Line("@media (prefers-color-scheme: dark) {");
        WriteColorRules(out, doc, *doc.DarkColors);
        out.Line("}");
    }
    out.Line("</style>");
}

void WriteHead(TextWriter& out, const PortalDocument& doc) {
    out.Line("<!DOCTYPE html>");
    out.Line("<html lang=\"", AttributeText(doc.Language), "\">");
    out.Line("<head>");
    out.Line("<meta charset=\"utf-8\">");
    out.Line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    // Lets the browser draw its own parts (form fields, scroll bars) dark as well.
    if (doc.DarkColors) out.Line("<meta name=\"color-scheme\" content=\"light dark\">");
    out.Line("<title>", doc.Title, "</title>");
    WriteStyleSheet(out, doc);
    out.Line("</head>");
}

void WriteButton(TextWriter& out, const Button& button, int number) {
    if (!out.Room(ButtonFormSize(button.FormHtml, button.DefaultInput))) return;
    const std::string id = "search" + std::to_string(number);
    out.Line("<div class=\"pbutton\">");
    out.Line("<div class=\"plink\" id=\"", id, "\">", button.Description, "</div>");
    out.Line(
        LabelledForm(ButtonFormText(button.FormHtml, button.DefaultInput), id, TrimBlanks(button.Description).empty()));
    out.Line("</div>");
}

// The layout's entries in column blocks; each search is numbered, so its caption can name it.
class ModernLayout : public LayoutVisitor {
public:
    explicit ModernLayout(TextWriter& out) : out_(out) {}

    void OnButton(const Button& button) override { WriteButton(out_, button, ++buttons_); }
    void OnLink(const Link& link) override {
        out_.Line("<a class=\"plink\" href=\"", link.Url, "\">", link.Description, "</a>");
    }
    void OnLabel(const std::string& text) override { out_.Line("<div class=\"ptext\">", text, "</div>"); }
    void OnNewColumn() override {
        out_.Line("</div>");
        out_.Line("<div class=\"pcolumn\">");
    }
    void OnSpace() override { out_.Line("<br>"); }

private:
    TextWriter& out_;
    int buttons_ = 0;
};

void WriteFooter(TextWriter& out, const PortalDocument& doc) {
    out.Line("<footer class=\"pfooter\">");
    out.Line(doc.FooterText);
    out.Line("<a href=\"", doc.FooterLinkUrl, "\">", doc.FooterLinkText, "</a>", "<a class=\"noline\" href=\"",
             web::ProductSite, "\" aria-label=\"Lumora Portal Generator\">.</a>");
    out.Line("</footer>");
}

bool TakesTypedInput(const HtmlTag& tag) {
    if (tag.Name == "select" || tag.Name == "textarea") return true;
    if (tag.Name != "input") return false;
    const std::string* type = tag.Attribute("type");
    static constexpr std::string_view buttons[] = {"HIDDEN", "SUBMIT", "BUTTON", "IMAGE", "RESET"};
    return !type || std::find(std::begin(buttons), std::end(buttons), ToUpperAscii(*type)) == std::end(buttons);
}

bool IsNamedAlready(const HtmlTag& tag) {
    return tag.Attribute("aria-label") || tag.Attribute("aria-labelledby") || tag.Attribute("id") ||
           tag.Attribute("title");
}

}  // namespace

std::string LabelledForm(const std::string& formHtml, const std::string& captionId, bool blankCaption) {
    const auto tags = ScanTags(formHtml);
    if (!tags) return formHtml;
    const std::string name = blankCaption ? " aria-label=\"Search\"" : " aria-labelledby=\"" + captionId + "\"";
    std::string form = formHtml;
    // From the last tag back, so the places of the earlier ones stay where they were.
    for (auto tag = tags->rbegin(); tag != tags->rend(); ++tag) {
        if (!TakesTypedInput(*tag) || IsNamedAlready(*tag)) continue;
        size_t close = tag->End - 1;  // the ">"
        if (close > tag->Begin && form[close - 1] == '/') --close;
        form.insert(close, name);
    }
    return form;
}

TextWriter ModernPage(const PortalDocument& doc, Notices& notices) {
    TextWriter out(MaxPageBytes);
    WriteHead(out, doc);
    out.Line("<body>");
    out.Line("<header>");
    out.Line("<h1 class=\"ptitle\">", doc.Title, "</h1>");
    out.Line("</header>");
    out.Line("<div class=\"ptable\">");
    out.Line("<main class=\"pcolumns\">");
    out.Line("<div class=\"pcolumn\">");
    ModernLayout layout(out);
    WalkLayout(doc, layout, notices);
    out.Line("</div>");
    out.Line("</main>");
    WriteFooter(out, doc);
    out.Line("</div>");
    out.Line("</body>");
    out.Line("</html>");
    return out;
}

}  // namespace kiv
