#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/TextFile.h"
#include "portal/LinkHistory.h"
#include "portal/PortalDocument.h"

namespace kiv {

class IconSheetMemo;
class Notices;

// "#RRGGBB" of a colour slot; channels above 255 count as 255, below 0 as 0.
std::string ColorToHtml(const PortalDocument& doc, int slot);

// The CSS font family list of a face code.
std::string FontFamilyList(const PortalDocument& doc, const std::string& face);

struct ColumnWidths {
    int16_t Columns = 1;
    int16_t Width = 100;      // every column but the last, in percent
    int16_t LastWidth = 100;  // the last column
};
ColumnWidths CountColumns(const PortalDocument& doc);

// A button's form with every "%%" replaced by its default input.
std::string ButtonFormText(const std::string& formHtml, const std::string& defaultInput);

// The length of that form without making it: a form of many "%%" times a long input could need
// more memory than the page may have.
size_t ButtonFormSize(const std::string& formHtml, const std::string& defaultInput);

// The largest page the writer makes. A page grows with its input many times over (every "%%"
// of a form takes the whole default input, an entry may stand in the layout 400 times), so it
// is bounded: past this, nothing is written and the writer says the page would be too large.
inline constexpr size_t MaxPageBytes = 64u * 1024 * 1024;
inline constexpr const char* PageTooLarge = "The page would be too large (more than 64 MB)";

// The whole page as UTF-8 text. An unexpected code is shown as an error through notices and
// ends the layout there; the page is still finished. A page past MaxPageBytes ends where the
// bound was reached.
// The links among `dead` are struck through with a note for screen readers; with none, the page
// is as it always was. A caller that writes the page at every change keeps `sheets` (ModernPage).
std::string PageText(const PortalDocument& doc, Notices& notices, const DeadLinks& dead = {},
                     IconSheetMemo* sheets = nullptr);

// The page ready to be written to path, or nothing after "Font size is 0" (error) or the
// writer report that the page would be too large.
std::optional<TextWriter> MakePage(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices,
                                   const DeadLinks& dead = {});

// Writes the page file (MakePage, then the file replaced as a whole); a write failure shows the
// writer report. Returns whether the page was written.
bool WriteHTML(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices,
               const DeadLinks& dead = {});

}  // namespace kiv
