/*
 * Tests PortalDocument rules that involve no file: the cap on text lines, the text shown for each
 * layout code, the faces SetFontSlot keeps, and what ResetToDefaults clears and keeps.
 */
#include <gtest/gtest.h>

#include "portal/NewPortal.h"
#include "portal/PortalDocument.h"

namespace kiv {
namespace {

TEST(PortalDocument, AddTextLineRefusesTheHundredAndFirstLabel) {
    PortalDocument doc;
    // AddTextLine returns the 1-based index of the new label. The 101st returns -1, sets
    // ErrorDetail and leaves the count at 100.
    for (int i = 1; i <= MaxTextLines; ++i) ASSERT_EQ(doc.AddTextLine("label"), i);
    EXPECT_EQ(doc.AddTextLine("one too many"), -1);
    EXPECT_EQ(doc.ErrorDetail, "Too many text lines");
    EXPECT_EQ(doc.TextLines.Count(), 100);
}

TEST(PortalDocument, LayoutDisplayTextNamesEveryKindOfCode) {
    PortalDocument doc;
    ResetToDefaults(doc);
    doc.Buttons.Append({"Search", "", "<form></form>"});
    doc.Links.Append({"News", "https://news.example/"});
    const std::pair<int32_t, std::string> cases[] = {
        {100, "[????]"},  {300, "[????]"}, {500, "[????]"}, {700, "[????]"},
        {900, "[????]"},  {101, "Search"}, {301, "News"},   {901, "[---------- new column ----------]"},
        {910, "[space]"}, {102, "[????]"},  // beyond the count of Buttons: never read outside the table
        {302, "[????]"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(doc.LayoutDisplayText(code), text) << code;
}

TEST(PortalDocument, SetFontSlotKeepsOnlyTheBuiltInFaces) {
    PortalDocument doc;
    SetFontSlot(doc, LinkFont, "verdana", 12, false, false);
    EXPECT_EQ(doc.Fonts[LinkFont].Face, "VERDANA");
    SetFontSlot(doc, LinkFont, "Comic Sans MS", 12, false, false);
    // Built-in faces are stored in upper case. An unknown face falls back to TIMES, and so does
    // CUSTOM1.
    EXPECT_EQ(doc.Fonts[LinkFont].Face, "TIMES");
    SetFontSlot(doc, LinkFont, "CUSTOM1", 12, false, false);
    EXPECT_EQ(doc.Fonts[LinkFont].Face, "TIMES");
}

TEST(PortalDocument, ResetClearsTablesButKeepsTheLayoutHeader) {
    PortalDocument doc;
    for (int i = 0; i < 30; ++i) doc.Links.Append({"a", "b"});
    doc.LayoutHeader = "kept";
    ResetToDefaults(doc);
    EXPECT_EQ(doc.Links.Count(), 0);
    // A reset empties the tables and restores the default colours, fonts and custom face, but
    // LayoutHeader survives.
    EXPECT_EQ(doc.LayoutHeader, "kept");
    EXPECT_EQ(doc.Colors[HoverBackground], (Color{204, 204, 153}));
    EXPECT_EQ(doc.Fonts[TitleFont], (Font{"ARIAL", 20, true, false}));
    EXPECT_EQ(doc.CustomFont, "Arial");
}

}  // namespace
}  // namespace kiv
