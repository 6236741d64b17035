#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/LibraryTables.h"
#include "portal/PortalDocument.h"

namespace kiv {

class Notices;

// The entry list of the layout editor tells an entry's source by its code alone: portal buttons
// and links carry their layout codes (ButtonCode(n), LinkCode(n)), library entries these bases plus n.
inline constexpr int32_t LibraryButtonBase = 1000;
inline constexpr int32_t LibraryLinkBase = 3000;

enum class EntrySource { PortalButton, PortalLink, LibraryButton, LibraryLink, Other };
EntrySource SourceOfEntryCode(int32_t entryCode);

// One line of a list: what the user sees and the code that travels with it.
struct ListEntry {
    std::string Text;
    int32_t EntryCode = 0;
};

// The text of a layout entry: a label between two quotes, anything else as the document names
// it. A label beyond the texts the document holds is shown as a code of no known kind.
std::string LayoutEntryText(const PortalDocument& doc, int32_t code, const std::string& quote);

// The entries of each table that the entry list can show, in table order; deleted entries are
// left out. The library lists show entries of category k only, or all of them for k = 0.
std::vector<ListEntry> LinkEntries(const PortalDocument& doc);
std::vector<ListEntry> ButtonEntries(const PortalDocument& doc);
std::vector<ListEntry> LinkLibraryEntries(const LibraryTables& library, int k);
std::vector<ListEntry> ButtonLibraryEntries(const LibraryTables& library, int k);

// The lowest deleted entry, which a new entry reuses before the table grows; -1 when none.
int16_t FindFreeButton(const PortalDocument& doc);
int16_t FindFreeLink(const PortalDocument& doc);

// Copies a library entry (given by its entry code) into the portal and returns the new
// layout code, or -1 after "Too many buttons" / "Too many links". Every call makes a new entry;
// the library's icon of its site comes along when the portal has none.
int32_t CopyLibraryButton(PortalDocument& doc, const LibraryTables& library, int32_t code, Notices& notices);
int32_t CopyLibraryLink(PortalDocument& doc, const LibraryTables& library, int32_t code, Notices& notices);

// A fresh link "** new link", or a copy of button sourceIndex named "** copy of ...", for the
// item dialog to complete; returns the new layout code or -1 after the table's message.
int32_t MakeNewLink(PortalDocument& doc, Notices& notices);
// A fresh button "** new search" without a form yet, to be made from a search address.
int32_t MakeNewButton(PortalDocument& doc, Notices& notices);
int32_t MakeButtonCopy(PortalDocument& doc, int sourceIndex, Notices& notices);

// Marks the button or link named by a layout code as deleted; false for any other code.
bool MarkEntryDeleted(PortalDocument& doc, int32_t code);

// What the editor and kivtool say to a layout of `entries` entries when that is more than it can
// hold; empty when it fits.
std::string TooManyLayoutEntriesWarning(int entries);

// True when the text holds nothing but blanks and tabs (or nothing at all).
bool IsBlankText(const std::string& text);

// What the editor and kivtool say to a link description that is blank: the portal file would
// take it for the end of its links.
inline constexpr const char* BlankLinkDescriptionWarning =
    "Please type a description for this link.  A link without a description cannot be saved.";

}  // namespace kiv
