/*
 * Builds the classic portal page as HTML 4 text and saves it, handing the whole job to ModernPage
 * when the document asks for the modern page. BuildPage writes the head and style sheet, then
 * opens the table and its first cell. WalkLayout then drives a ClassicLayout visitor that emits
 * buttons, links, labels and column breaks, and the footer closes the table. All output goes
 * through one TextWriter bounded by MaxPageBytes. MakePage rejects a title font of size 0 or an
 * overflowed page before WriteHTML saves it.
 */
#include "html/PageWriter.h"

#include <algorithm>

#include "base/ErrorReports.h"
#include "base/Notices.h"
#include "base/TextFile.h"
#include "html/LayoutWalk.h"
#include "html/ModernPage.h"
#include "portal/AddressSafety.h"
#include "portal/FontTables.h"
#include "portal/ModernSettings.h"
#include "portal/NewPortal.h"
#include "portal/WebAddresses.h"

namespace kiv {
namespace {

constexpr const char* DocType =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/REC-html40/loose.dtd\">";

// Writes the family and the size in pixels, then weight and style only when they are set.
void WriteFontRules(TextWriter& out, const PortalDocument& doc, FontSlot slot) {
    const Font& font = doc.Fonts[slot];
    out.Line("font-family: ", FontFamilyList(doc, font.Face), ";");
    out.Line("font-size: ", std::to_string(font.Size), "px;");
    if (font.Bold) out.Line("font-weight: bold;");
    if (font.Italic) out.Line("font-style: italic;");
}

// LinkStyle 1 keeps underlines and adds a hover background; 2 drops underlines and adds it; 3
// drops underlines and shows them only under the pointer.
void WriteLinkStyle(TextWriter& out, const PortalDocument& doc) {
    const std::string hoverBackground = "a:hover { background-color: " + ColorToHtml(doc, HoverBackground) + "; }";
    switch (doc.LinkStyle) {
    case 1: out.Line(hoverBackground); break;
    case 2:
        out.Line("a { text-decoration: none; }");
        out.Line(hoverBackground);
        break;
    case 3:
        out.Line("a { text-decoration: none; }");
        out.Line("a:hover { text-decoration: underline; }");
        break;
    default: break;  // 0 is the browser's own underline; other values add nothing
    }
}

// The class names declared here (ptitle, ptable, ptext, plink, pfooter, noline) are the ones the
// body and ClassicLayout refer to. The dead-link note style is added only when marksDead is set.
void WriteHead(TextWriter& out, const PortalDocument& doc, bool marksDead) {
    out.Line(DocType);
    out.Line("<HTML><HEAD>");
    out.Line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    out.Line("<TITLE>", doc.Title, "</TITLE>");
    out.Line("<style type=\"text/css\"><!--");
    out.Line("BODY {");
    out.Line("background-color: ", ColorToHtml(doc, PageBackground), ";");
    out.Line("color: ", ColorToHtml(doc, LabelText), ";");
    out.Line("}");
    out.Line("form { margin-bottom: 0;}");
    out.Line(".ptitle {");
    WriteFontRules(out, doc, TitleFont);
    out.Line("color: ", ColorToHtml(doc, TitleText), ";");
    out.Line("text-align: center;");
    out.Line("}");
    out.Line(".ptable {");
    out.Line("background-color: ", ColorToHtml(doc, TableBackground), ";");
    out.Line("margin-left: auto;");
    out.Line("margin-right: auto;");
    out.Line("}");
    out.Line(".ptext {");
    WriteFontRules(out, doc, LabelFont);
    out.Line("text-align: left;");
    out.Line("}");
    out.Line(".plink {");
    WriteFontRules(out, doc, LinkFont);
    out.Line("text-align: left;");
    out.Line("}");
    out.Line(".pfooter {");
    WriteFontRules(out, doc, FooterFont);
    out.Line("background-color: ", ColorToHtml(doc, TableBackground), ";");
    out.Line("text-align: left;");
    out.Line("}");
    out.Line(".noline {text-decoration: none;}");
    out.Line("a:link { color: ", ColorToHtml(doc, LinkText), "; }");
    out.Line("a:visited { color: ", ColorToHtml(doc, VisitedLink), "; }");
    out.Line("a:active  { color: ", ColorToHtml(doc, ActiveLink), "; }");
    WriteLinkStyle(out, doc);
    if (marksDead) out.Line(DeadNoteStyle);
    out.Line("--></style></HEAD>");
}

// The opening of a column's cell; with equal columns it carries the column's width.
std::string CellStart(const PortalDocument& doc, const ColumnWidths& widths, int column) {
    if (!doc.EqualColumns) return "<TD VALIGN=TOP>";
    // The final column takes LastWidth, which absorbs what the integer division in CountColumns
    // leaves over.
    const int width = column == widths.Columns ? widths.LastWidth : widths.Width;
    return "<TD VALIGN=TOP WIDTH=" + std::to_string(width) + "%>";
}

void WriteButton(TextWriter& out, const Button& button) {
    // Reserves the expanded form's size first; when the writer has no room for it, the whole
    // button is left out.
    if (!out.Room(ButtonFormSize(button.FormHtml, button.DefaultInput))) return;
    out.Line("<TABLE CELLPADDING=0 CELLSPACING=0 BORDER=0>");
    out.Line("<TR class=\"plink\"><TD>", button.Description, "</TD></TR><TR><TD>");
    out.Line(ButtonFormText(button.FormHtml, button.DefaultInput));
    out.Line("</TD></TR></TABLE><BR>");
}

// The layout's entries in table cells, a new cell for each new column.
class ClassicLayout : public LayoutVisitor {
public:
    ClassicLayout(TextWriter& out, const PortalDocument& doc, const ColumnWidths& widths, const DeadLinks& dead)
        : out_(out), doc_(doc), widths_(widths), dead_(dead) {}

    void OnButton(const Button& button) override { WriteButton(out_, button); }
    void OnLink(const Link& link) override {
        // A link whose address is in dead gets DeadLinkText with the note in DefaultLanguage's
        // words.
        const std::string text = dead_.contains(link.Url)
                                     ? DeadLinkText(link.Description, WordsFor(DefaultLanguage).MaybeDead)
                                     : link.Description;
        out_.Line("<A class=\"plink\" HREF=\"", AddressInAttribute(link.Url), "\">", text, "</A><BR>");
    }
    void OnLabel(const std::string& text) override { out_.Line("<DIV class=\"ptext\">", text, "</DIV>"); }
    // Closes the open cell and opens the next. column_ is incremented first because BuildPage
    // already opened column 1.
    void OnNewColumn() override { out_.Line("</TD>", CellStart(doc_, widths_, ++column_)); }
    void OnSpace() override { out_.Line("<BR>"); }

private:
    TextWriter& out_;
    const PortalDocument& doc_;
    const ColumnWidths& widths_;
    const DeadLinks& dead_;
    int column_ = 1;
};

void WriteFooter(TextWriter& out, const PortalDocument& doc, const ColumnWidths& widths) {
    out.Line("</TD></TR>");
    out.Line("<TR><TD class=\"pfooter\" COLSPAN=", std::to_string(widths.Columns), ">");
    out.Line(doc.FooterText);
    out.Line("<A HREF=\"", AddressInAttribute(doc.FooterLinkUrl), "\">", doc.FooterLinkText, "</a>",
             "<A class=\"noline\" HREF=\"", web::ProductSite, "\">.</A>");
    out.Line("</TD></TR>");
    out.Line("</TABLE></BODY></HTML>");
}

TextWriter BuildPage(const PortalDocument& doc, Notices& notices, const DeadLinks& dead,
                     IconSheetMemo* sheets = nullptr) {
    // The modern page is built entirely elsewhere; nothing below applies to it.
    if (doc.ModernPage) return ModernPage(doc, notices, dead, sheets);
    const ColumnWidths widths = CountColumns(doc);
    TextWriter out(MaxPageBytes);
    // The style sheet comes before the body, so whether any link will be marked must be known up
    // front.
    WriteHead(out, doc, AnyDeadLinkOnPage(doc, dead));
    out.Line("<BODY>");
    out.Line("<div class=\"ptitle\">", doc.Title, "</div><br>");
    out.Line("<TABLE BORDER=1 CELLPADDING=5 class=\"ptable\">");
    // Opens column 1's cell. ClassicLayout counts columns from here, and WriteFooter closes
    // whichever cell is open last.
    out.Line("<TR>", CellStart(doc, widths, 1));
    ClassicLayout layout(out, doc, widths, dead);
    WalkLayout(doc, layout, notices);
    WriteFooter(out, doc, widths);
    return out;
}

}  // namespace

std::string ColorToHtml(const PortalDocument& doc, int slot) {
    // A slot outside the colour table yields black instead of indexing past it.
    if (slot < 0 || slot >= ColorSlotCount) return "#000000";
    return ColorHex(doc.Colors[slot]);
}

std::string FontFamilyList(const PortalDocument& doc, const std::string& face) {
    // Face codes match in any letter case. A built-in face gives its stored list, the custom code
    // gives the document's CustomFont, and anything else falls back to Arial.
    const std::string code = ToUpperAscii(face);
    if (const BuiltInFace* builtIn = FindBuiltInFace(code)) return builtIn->FamilyList;
    if (code == CustomFaceCode) return doc.CustomFont;
    return "arial, sans-serif";
}

ColumnWidths CountColumns(const PortalDocument& doc) {
    // Each new-column code starts one more column. For example, two breaks give 3 columns with
    // Width 100/3 = 33 and LastWidth 100 - 2*33 = 34, which sum to 100.
    const auto breaks = std::count(doc.Layout.begin(), doc.Layout.end(), NewColumnCode);
    ColumnWidths widths;
    widths.Columns = static_cast<int16_t>(1 + breaks);
    widths.Width = static_cast<int16_t>(100 / widths.Columns);
    widths.LastWidth = static_cast<int16_t>(100 - (widths.Columns - 1) * widths.Width);
    return widths;
}

size_t ButtonFormSize(const std::string& formHtml, const std::string& defaultInput) {
    size_t markers = 0;
    // Counts markers the way ButtonFormText finds them, stepping past each one, so "%%%" holds one
    // marker. For example, "q=%%&x=%%" (9 bytes) with "abc" gives 9 - 4 + 6 = 11, the length of
    // "q=abc&x=abc".
    for (size_t found = formHtml.find("%%"); found != std::string::npos; found = formHtml.find("%%", found + 2))
        ++markers;
    return formHtml.size() - 2 * markers + markers * defaultInput.size();
}

std::string ButtonFormText(const std::string& formHtml, const std::string& defaultInput) {
    static constexpr std::string_view marker = "%%";
    std::string form;
    size_t start = 0;
    size_t found;
    // Copies the text between markers and puts the input in place of each marker. The tail after
    // the last marker is appended after the loop, so a form without markers comes back unchanged.
    while ((found = formHtml.find(marker, start)) != std::string::npos) {
        form.append(formHtml, start, found - start);
        form += defaultInput;
        start = found + marker.size();
    }
    form.append(formHtml, start);
    return form;
}

std::string PageText(const PortalDocument& doc, Notices& notices, const DeadLinks& dead, IconSheetMemo* sheets) {
    // Returns whatever text was built, even from an overflowed writer; only MakePage checks for
    // overflow.
    return BuildPage(doc, notices, dead, sheets).Text();
}

std::optional<TextWriter> MakePage(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices,
                                   const DeadLinks& dead) {
    if (doc.Fonts[TitleFont].Size == 0) {
        notices.ShowError("Font size is 0");
        return std::nullopt;
    }
    TextWriter page = BuildPage(doc, notices, dead);
    // An overflowed page is never saved; the warning names the target path.
    if (page.Overflowed()) {
        notices.ShowWarning(WriterReport(heading::WritingHtml, path.string(), PageTooLarge));
        return std::nullopt;
    }
    return page;
}

bool WriteHTML(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices, const DeadLinks& dead) {
    const std::optional<TextWriter> page = MakePage(doc, path, notices, dead);
    if (!page) return false;
    // Saves as UTF-8, matching the charset the head declares.
    return SaveWithReport(*page, path, TextWriter::Encoding::Utf8, heading::WritingHtml, notices);
}

}  // namespace kiv
