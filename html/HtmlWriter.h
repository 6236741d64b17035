#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "portal/PortalDocument.h"

namespace kiv {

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

// The whole page as UTF-8 text. An unexpected code is shown as an error through notices and
// ends the layout there; the page is still finished.
std::string PageText(const PortalDocument& doc, Notices& notices);

// False after the error "Font size is 0", which no page is written for.
bool PageCanBeWritten(const PortalDocument& doc, Notices& notices);

// Writes the page file. "Font size is 0" (error) writes nothing; a write failure shows the
// writer report. Returns whether the page was written.
bool WriteHTML(const PortalDocument& doc, const std::filesystem::path& path, Notices& notices);

}  // namespace kiv
