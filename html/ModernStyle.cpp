#include "html/ModernStyle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/DataUri.h"
#include "html/LayoutWalk.h"
#include "html/LinkIcon.h"
#include "html/PageWriter.h"
#include "html/Palette.h"
#include "portal/ModernSettings.h"
#include "portal/NewPortal.h"

namespace kiv {
namespace {

constexpr const char* SystemFaces =
    "system-ui, -apple-system, \"Segoe UI\", Roboto, \"Noto Sans\", \"Helvetica Neue\", Arial, sans-serif";
constexpr const char* NarrowScreen = "(max-width: 600px)";

// The modern type scale of a slot: size on a wide screen, on a phone, and weight.
struct ModernType {
    int Wide;
    int Narrow;
    int Weight;
};
ModernType ModernTypeOf(FontSlot slot) {
    switch (slot) {
    case TitleFont: return {30, 24, 700};
    case LabelFont: return {18, 18, 600};
    case LinkFont: return {15, 16, 400};
    case FooterFont: break;
    }
    return {14, 14, 400};
}

// The rules of a slot's font inside one selector: the user's font as chosen, or the modern
// scale (with its phone size in the narrow screen query, written by WriteNarrowFontRules).
void WriteFontRules(TextWriter& out, const PortalDocument& doc, FontSlot slot, const char* selector) {
    if (IsNewPortalFont(doc, slot)) {
        const ModernType type = ModernTypeOf(slot);
        out.Line(selector, " { font-size: ", std::to_string(type.Wide),
                 "px; font-weight: ", std::to_string(type.Weight), "; }");
        return;
    }
    const Font& font = doc.Fonts[slot];
    out.Line(selector, " { font-family: ", FontFamilyList(doc, font.Face), "; font-size: ", std::to_string(font.Size),
             "px; font-weight: ", font.Bold ? "bold" : "normal", "; font-style: ", font.Italic ? "italic" : "normal",
             "; }");
}

void WriteNarrowFontRules(TextWriter& out, const PortalDocument& doc, FontSlot slot, const char* selector) {
    if (!IsNewPortalFont(doc, slot)) return;
    const ModernType type = ModernTypeOf(slot);
    if (type.Narrow != type.Wide) out.Line(selector, " { font-size: ", std::to_string(type.Narrow), "px; }");
}

std::string Hex(const Color& color) { return ColorHex(color); }

void WritePalette(TextWriter& out, const Palette& p) {
    out.Line(":root { --page: ", Hex(p.Page), "; --card: ", Hex(p.Card), "; --hover: ", Hex(p.Hover),
             "; --edge: ", Hex(p.Edge), "; --field: ", Hex(p.Field), ";");
    out.Line("--title: ", Hex(p.Title), "; --text: ", Hex(p.Text), "; --link: ", Hex(p.Link),
             "; --visited: ", Hex(p.Visited), "; --active: ", Hex(p.Active), "; }");
}

void WriteMonogramColors(TextWriter& out, const std::set<int>& hues, bool dark) {
    for (const int hue : hues) {
        const ChipColors chip = MonogramColors(hue, dark);
        out.Line(".", HueClass(hue), " { background-color: ", Hex(chip.Background), "; color: ", Hex(chip.Letters),
                 "; }");
    }
}

// Light mode paints with the portal's colours (mended where text would be hard to read);
// dark mode with its dark scheme, or with colours derived from the light ones.
void WriteColors(TextWriter& out, const PortalDocument& doc, const std::set<int>& hues) {
    const bool ownHover = doc.LinkStyle == 1 || doc.LinkStyle == 2;
    WritePalette(out, LightPalette(doc.Colors, ownHover));
    out.Line(":root { --shadow: 0 1px 2px rgba(0, 0, 0, 0.08), 0 2px 10px rgba(0, 0, 0, 0.07); }");
    WriteMonogramColors(out, hues, false);
    out.Line("@media (prefers-color-scheme: dark) {");
    WritePalette(out, DarkPalette(doc.DarkColors, doc.Colors, ownHover));
    out.Line(":root { --shadow: none; }");
    WriteMonogramColors(out, hues, true);
    out.Line("}");
}

// The layout's columns stand side by side as far as the screen allows: up to two on a tablet,
// four on a laptop, six on a wide screen; further columns continue on the next row.
void WriteGridColumns(TextWriter& out, const PortalDocument& doc) {
    const int columns = CountColumns(doc).Columns;
    const std::string track = doc.EqualColumns ? "minmax(0, 1fr)" : "auto";
    int shown = 1;
    for (const auto& [minWidth, most] : {std::pair{601, 2}, {1025, 4}, {1400, 6}}) {
        const int count = std::min(columns, most);
        if (count == shown) continue;
        shown = count;
        out.Line("@media (min-width: ", std::to_string(minWidth), "px) { .pgrid { grid-template-columns: repeat(",
                 std::to_string(count), ", ", track, "); } }");
    }
}

}  // namespace

bool IsNewPortalFont(const PortalDocument& doc, FontSlot slot) {
    PortalDocument fresh;
    ResetToDefaults(fresh);
    return doc.Fonts[slot] == fresh.Fonts[slot];
}

std::string OwnPictureRule(int number, const std::string& png) {
    return "." + IconClass(number) + "{background-image:url(" + PngDataUri(png) + ")}";
}

// The icons drawn into the sheet share its one picture, each class showing its cell; any other
// icon keeps a picture of its own.
std::vector<std::string> SheetRules(const PortalDocument& doc, const IconSites& iconSites, const IconSheet& sheet) {
    std::vector<std::string> rules;
    if (sheet.Cells.empty()) return rules;
    const auto px = [](int cells) { return std::to_string(cells * IconSheetCellOnPage) + "px"; };
    std::string classes;
    for (const auto& [number, cell] : sheet.Cells) classes += (classes.empty() ? "." : ",.") + IconClass(number);
    rules.push_back(classes + "{background-image:url(" + PngDataUri(sheet.Png) +
                    ");background-size:" + px(sheet.Columns) + " " + px(sheet.Rows) + "}");
    for (const auto& [number, cell] : sheet.Cells)
        rules.push_back("." + IconClass(number) + "{background-position:" + px(-(cell % sheet.Columns)) + " " +
                        px(-(cell / sheet.Columns)) + "}");
    for (const auto& [site, number] : iconSites)
        if (!sheet.Cells.contains(number)) rules.push_back(OwnPictureRule(number, doc.Icons.at(site)));
    return rules;
}

// The icons as data URIs, so the page makes no request: from the sheet, unless its picture
// would take the icons past their bound on the page (which their own pictures keep, see
// IconSitesOnPage). How a chip shows its picture is said once for them all (in longhands: the
// shorthand would clear the monograms' colours). The rules that repeat for every icon are kept
// to the bytes they need.
void WriteStoredIcons(TextWriter& out, const PortalDocument& doc, const IconSites& iconSites, const IconSheet& sheet) {
    if (iconSites.empty()) return;
    out.Line(".picon { background-position: center; background-size: 20px 20px; background-repeat: no-repeat; }");
    std::vector<std::string> rules = SheetRules(doc, iconSites, sheet);
    size_t bytes = 0;
    for (const std::string& rule : rules) bytes += rule.size() + 2;
    if (rules.empty() || bytes > MaxIconBytesOnPage) {
        rules.clear();
        for (const auto& [site, number] : iconSites) rules.push_back(OwnPictureRule(number, doc.Icons.at(site)));
    }
    for (const std::string& rule : rules) out.Line(rule);
}

void WriteModernStyle(TextWriter& out, const PortalDocument& doc, const std::set<int>& hues, const IconSites& iconSites,
                      const IconSheet& sheet, bool marksDead) {
    out.Line("<style>");
    WriteColors(out, doc, hues);
    out.Line("*, ::before, ::after { box-sizing: border-box; }");
    out.Line("body { margin: 0; background-color: var(--page); color: var(--text); font-family: ", SystemFaces,
             "; font-size: 16px; line-height: 1.5; }");
    out.Line(".ptop, .pgrid { max-width: 1560px; margin: 0 auto; padding: 0 24px; }");
    out.Line(".ptitle { color: var(--title); margin: 0; padding: 28px 0 20px; line-height: 1.2; }");
    WriteFontRules(out, doc, TitleFont, ".ptitle");
    out.Line(".pgrid { display: grid; gap: 20px; grid-template-columns: minmax(0, 1fr); align-items: start; }");
    WriteGridColumns(out, doc);
    out.Line(".pcolumn { display: flex; flex-direction: column; gap: 20px; min-width: 0; }");
    out.Line(
        ".pcard { background-color: var(--card); border: 1px solid var(--edge); border-radius: 12px;"
        " box-shadow: var(--shadow); padding: 16px 12px 12px; overflow-wrap: anywhere; }");
    out.Line(".ptext { color: var(--text); margin: 0 8px 8px; line-height: 1.3; }");
    WriteFontRules(out, doc, LabelFont, ".ptext");
    out.Line(".pspace { border: 0; border-top: 1px solid var(--edge); margin: 8px; }");
    // Rows flow into several columns where a card is wide (a layout with few columns).
    out.Line(
        ".plinks { list-style: none; margin: 0; padding: 0; display: grid; column-gap: 8px;"
        " grid-template-columns: repeat(auto-fill, minmax(min(100%, 15rem), 1fr)); }");
    out.Line(
        "a.plink { display: flex; align-items: center; gap: 10px; min-height: 36px; padding: 6px 8px;"
        " border-radius: 8px; text-decoration: none; transition: background-color 0.15s; }");
    WriteFontRules(out, doc, LinkFont, ".plink, .pcaption");
    out.Line("a:link { color: var(--link); }");
    out.Line("a:visited { color: var(--visited); }");
    out.Line("a.plink:hover { background-color: var(--hover); }");
    out.Line("a:active { color: var(--active); }");
    out.Line("a:focus-visible, .pbutton :focus-visible { outline: 3px solid var(--link); outline-offset: 1px; }");
    out.Line(
        ".picon { flex: none; width: 20px; height: 20px; border-radius: 6px; display: inline-flex;"
        " align-items: center; justify-content: center; font: 700 10px/1 ",
        SystemFaces,
        "; white-space: nowrap;"
        " overflow-wrap: normal; letter-spacing: -0.05em; }");
    WriteStoredIcons(out, doc, iconSites, sheet);
    out.Line(".pbutton { margin: 0 8px 12px; }");
    out.Line(".pcaption { margin-bottom: 4px; }");
    out.Line(".pbutton form { display: flex; flex-wrap: wrap; gap: 6px; margin: 0; }");
    out.Line(
        ".pbutton input, .pbutton select, .pbutton button, .pbutton textarea { font: inherit; max-width: 100%;"
        " min-height: 36px; padding: 4px 10px; border: 1px solid var(--field); border-radius: 8px;"
        " background-color: var(--card); color: var(--text); }");
    out.Line(
        ".pbutton input:not([type]), .pbutton input[type=text], .pbutton input[type=search] { flex: 1 1 8rem; "
        "min-width: 0; }");
    out.Line(".pbutton input[type=submit], .pbutton button { background-color: var(--hover); cursor: pointer; }");
    // The footer is a band of the card colour, its text in line with the grid above.
    out.Line(
        ".pfooter { color: var(--text); background-color: var(--card); border-top: 1px solid var(--edge);"
        " margin-top: 32px; padding: 16px max(24px, calc((100% - 1512px) / 2)); }");
    WriteFontRules(out, doc, FooterFont, ".pfooter");
    // The maker's mark follows the sentence without a gap; its target reaches out to the right.
    out.Line(".noline { text-decoration: none; display: inline-block; min-width: 24px; min-height: 24px; }");
    out.Line("@media ", NarrowScreen, " {");
    out.Line(".ptop, .pgrid, .pfooter { padding-left: 12px; padding-right: 12px; }");
    out.Line(".pgrid, .pcolumn { gap: 12px; }");
    out.Line("a.plink, .pbutton input, .pbutton select, .pbutton button { min-height: 44px; }");
    WriteNarrowFontRules(out, doc, TitleFont, ".ptitle");
    WriteNarrowFontRules(out, doc, LinkFont, ".plink, .pcaption");
    out.Line("}");
    out.Line("@media (prefers-reduced-motion: reduce) { a.plink { transition: none; } }");
    if (marksDead) out.Line(DeadNoteStyle);
    out.Line("</style>");
}

}  // namespace kiv
