#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "portal/SiteIcons.h"
#include "portal/Table.h"

namespace kiv {

inline constexpr int MaxButtons = 50;
inline constexpr int MaxLinks = 400;
inline constexpr int MaxTextLines = 100;
inline constexpr int MaxLayoutCodes = 400;

inline constexpr int32_t NewColumnCode = 901;
inline constexpr int32_t SpaceCode = 910;
// A layout code names one of these indexes at most (101..299, 301..499, 501..699).
inline constexpr int MaxCodeIndex = 199;

// The layout code of button, link or label n.
constexpr int32_t ButtonCode(int n) { return 100 + n; }
constexpr int32_t LinkCode(int n) { return 300 + n; }
constexpr int32_t LabelCode(int n) { return 500 + n; }

// The codes from the first button to the last link, 300 among them: the layout editor hands
// all of these to the item dialog, which tells a code of no entry apart itself.
constexpr bool InButtonOrLinkRange(int32_t code) { return code >= ButtonCode(1) && code <= LinkCode(MaxCodeIndex); }

// Marks a removed button or link; the entry keeps its index so layout codes keep their meaning.
inline constexpr const char* DeletedMarker = "{deleted}";

struct Button {
    std::string Description;
    std::string DefaultInput;
    std::string FormHtml;
    bool operator==(const Button&) const = default;
};

struct Link {
    std::string Description;
    std::string Url;
    bool operator==(const Link&) const = default;
};

struct Color {
    int16_t Red = 0;
    int16_t Green = 0;
    int16_t Blue = 0;
    bool operator==(const Color&) const = default;
};

struct Font {
    std::string Face;  // face code: TIMES, ARIAL, COURIER, TAHOMA, VERDANA or CUSTOM1
    int16_t Size = 0;  // CSS pixels
    bool Bold = false;
    bool Italic = false;
    bool operator==(const Font&) const = default;
};

enum ColorSlot : int {
    PageBackground = 0,
    TitleText = 1,
    TableBackground = 2,
    LabelText = 3,
    LinkText = 4,
    VisitedLink = 5,
    ActiveLink = 6,
    HoverBackground = 7,
};
inline constexpr int ColorSlotCount = 8;

enum FontSlot : int {
    TitleFont = 0,
    LabelFont = 1,
    LinkFont = 2,
    FooterFont = 3,
};
inline constexpr int FontSlotCount = 4;

inline constexpr const char* DefaultLanguage = "en";

enum class CodeKind { Button, Link, Label, NewColumn, Space, Unknown };

// What a layout code stands for, and the table index it names (0 for codes without one).
CodeKind KindOfCode(int32_t code);
int IndexOfCode(int32_t code);

bool IsDeleted(const Button& button);
bool IsDeleted(const Link& link);
void MarkDeleted(Button& button);
void MarkDeleted(Link& link);

struct PortalDocument {
    std::string Title;
    std::string FooterText;  // may hold CR LF line breaks
    std::string FooterLinkText;
    std::string FooterLinkUrl;
    Table<Button, MaxButtons> Buttons;
    Table<Link, MaxLinks> Links;
    Table<std::string, MaxTextLines> TextLines;
    Table<int32_t, MaxLayoutCodes> Layout;
    std::string LayoutHeader;
    std::array<Color, ColorSlotCount> Colors{};
    std::array<Font, FontSlotCount> Fonts{};
    std::string CustomFont;
    int16_t LinkStyle = 0;
    bool EqualColumns = false;

    // Settings of the modern page. Each is written to the portal file only when it differs from
    // its default, so a portal that uses none of them is written as before.
    bool ModernPage = false;
    std::string Language = DefaultLanguage;                       // of the modern page, a language tag such as "pt-BR"
    std::optional<std::array<Color, ColorSlotCount>> DarkColors;  // for a browser in dark mode
    IconMap Icons;                                                // kept beside the portal file, in its icon store
    IconAddressMap IconAddresses;                                 // there too

    bool PortalChanged = false;
    std::string ErrorDetail;  // detail of the last content fault found by a reader

    // Appends a label text; returns its index 1..100, or -1 with ErrorDetail set when full.
    int16_t AddTextLine(const std::string& text);

    // The line the layout editor shows for a code that is not a label.
    std::string LayoutDisplayText(int32_t code) const;

    // Everything a portal file carries; PortalChanged and ErrorDetail are not part of it.
    bool SameContent(const PortalDocument& other) const;
};

}  // namespace kiv
