/*
 * Builds the layout editor's entry lists and creates, copies and deletes portal buttons and links.
 * Each list entry carries a code that SourceOfEntryCode sorts back into portal button, portal
 * link, library button or library link. The creating functions share TakeButtonSlot and
 * TakeLinkSlot, which reuse the lowest deleted slot before growing a table. They return the new
 * layout code, or -1 after a warning is shown.
 */
#include "session/LayoutEntries.h"

#include "base/Notices.h"
#include "base/TextFile.h"
#include "portal/SearchAddress.h"
#include "portal/SiteIcons.h"

namespace kiv {
namespace {

// A new button takes the first deleted slot, else a new one at the end while there is room.
int TakeButtonSlot(PortalDocument& doc, Notices& notices) {
    const int16_t free = FindFreeButton(doc);
    if (free != -1) return free;
    if (doc.Buttons.IsFull()) {
        notices.ShowWarning("Too many buttons");
        return -1;
    }
    doc.Buttons.Append();
    // After Append the new entry is the last, so Count() is its 1-based index.
    return doc.Buttons.Count();
}

// A new link likewise, but only while a link code can still name its index.
int TakeLinkSlot(PortalDocument& doc, Notices& notices) {
    const int16_t free = FindFreeLink(doc);
    // Example: five links, none deleted, gives slot 6, which is appended only if 6 does not pass
    // MaxCodeIndex. A reused slot is checked against the limit too.
    const int slot = free != -1 ? free : doc.Links.Count() + 1;
    if (slot > MaxCodeIndex) {
        notices.ShowWarning("Too many links");
        return -1;
    }
    if (slot > doc.Links.Count()) doc.Links.Append();
    return slot;
}

const std::string& CategoryKey(const LibraryTables& library, int k) {
    if (k == 0) return library.AllCategories.Category;
    // A static empty string, because the key is returned by reference and must outlive the call.
    static const std::string none;
    const CategoryEntry* entry = library.Categories.Find(k);
    return entry ? entry->Category : none;
}

template <typename Entry, int Capacity>
std::vector<ListEntry> LibraryEntries(const Table<Entry, Capacity>& table, const LibraryTables& library, int k,
                                      int32_t base) {
    std::vector<ListEntry> entries;
    const std::string& key = CategoryKey(library, k);
    for (int n = 1; n <= table.Count(); ++n) {
        const Entry& entry = table[n];
        if (entry.Description == DeletedMarker) continue;
        // Entry codes are the base plus the table index: library link 7 gives 3007.
        if (k == 0 || entry.Category == key) entries.push_back({entry.Description, base + n});
    }
    return entries;
}

}  // namespace

EntrySource SourceOfEntryCode(int32_t entryCode) {
    if (KindOfCode(entryCode) == CodeKind::Button) return EntrySource::PortalButton;
    if (KindOfCode(entryCode) == CodeKind::Link) return EntrySource::PortalLink;
    // Layout codes are tested first; only codes of neither kind fall to the library ranges.
    if (entryCode >= 1001 && entryCode <= 2999) return EntrySource::LibraryButton;
    if (entryCode >= 3001 && entryCode <= 4999) return EntrySource::LibraryLink;
    return EntrySource::Other;
}

std::string LayoutEntryText(const PortalDocument& doc, int32_t code, const std::string& quote) {
    if (KindOfCode(code) != CodeKind::Label) return doc.LayoutDisplayText(code);
    const std::string* text = doc.TextLines.Find(IndexOfCode(code));
    return text ? quote + *text + quote : "[????]";
}

std::vector<ListEntry> LinkEntries(const PortalDocument& doc) {
    std::vector<ListEntry> entries;
    for (int n = 1; n <= doc.Links.Count(); ++n)
        if (!IsDeleted(doc.Links[n])) entries.push_back({doc.Links[n].Description, LinkCode(n)});
    return entries;
}

std::vector<ListEntry> ButtonEntries(const PortalDocument& doc) {
    std::vector<ListEntry> entries;
    for (int n = 1; n <= doc.Buttons.Count(); ++n)
        if (!IsDeleted(doc.Buttons[n])) entries.push_back({doc.Buttons[n].Description, ButtonCode(n)});
    return entries;
}

std::vector<ListEntry> LinkLibraryEntries(const LibraryTables& library, int k) {
    return LibraryEntries(library.LibraryLinks, library, k, LibraryLinkBase);
}

std::vector<ListEntry> ButtonLibraryEntries(const LibraryTables& library, int k) {
    return LibraryEntries(library.LibraryButtons, library, k, LibraryButtonBase);
}

int16_t FindFreeButton(const PortalDocument& doc) {
    for (int n = 1; n <= doc.Buttons.Count(); ++n)
        if (IsDeleted(doc.Buttons[n])) return static_cast<int16_t>(n);
    return -1;
}

int16_t FindFreeLink(const PortalDocument& doc) {
    for (int n = 1; n <= doc.Links.Count(); ++n)
        if (IsDeleted(doc.Links[n])) return static_cast<int16_t>(n);
    return -1;
}

int32_t CopyLibraryButton(PortalDocument& doc, const LibraryTables& library, int32_t code, Notices& notices) {
    // The entry code minus the base is the library index: 1004 reads library button 4. An unknown
    // code returns -1 without taking a slot or warning.
    const LibraryButton* source = library.LibraryButtons.Find(code - LibraryButtonBase);
    if (!source) return -1;
    const int slot = TakeButtonSlot(doc, notices);
    if (slot == -1) return -1;
    doc.Buttons[slot] = {source->Description, source->DefaultInput, source->FormHtml};
    // The icon comes along only when the form yields a search address, whose action names the
    // site.
    if (const auto search = SearchAddressOfForm(source->FormHtml))
        CarrySiteIcon(SiteOf(search->Action), library.Icons, library.IconAddresses, doc.Icons, doc.IconAddresses);
    return ButtonCode(slot);
}

int32_t CopyLibraryLink(PortalDocument& doc, const LibraryTables& library, int32_t code, Notices& notices) {
    const LibraryLink* source = library.LibraryLinks.Find(code - LibraryLinkBase);
    if (!source) return -1;
    const int slot = TakeLinkSlot(doc, notices);
    if (slot == -1) return -1;
    // A library line "[KEY]" alone leaves an empty description, which would end the links
    // section of the portal file; the link shows its address instead.
    doc.Links[slot] = {source->Description.empty() ? source->Url : source->Description, source->Url};
    CarrySiteIcon(SiteOf(source->Url), library.Icons, library.IconAddresses, doc.Icons, doc.IconAddresses);
    return LinkCode(slot);
}

int32_t MakeNewLink(PortalDocument& doc, Notices& notices) {
    const int slot = TakeLinkSlot(doc, notices);
    if (slot == -1) return -1;
    doc.Links[slot] = {"** new link", "http://"};
    return LinkCode(slot);
}

int32_t MakeNewButton(PortalDocument& doc, Notices& notices) {
    const int slot = TakeButtonSlot(doc, notices);
    if (slot == -1) return -1;
    doc.Buttons[slot] = {"** new search", "", ""};
    return ButtonCode(slot);
}

int32_t MakeButtonCopy(PortalDocument& doc, int sourceIndex, Notices& notices) {
    // The source index is checked before a slot is taken, so a bad index neither appends nor
    // warns.
    if (!doc.Buttons.Contains(sourceIndex)) return -1;
    const int slot = TakeButtonSlot(doc, notices);
    if (slot == -1) return -1;
    const Button source = doc.Buttons[sourceIndex];
    doc.Buttons[slot] = {"** copy of " + source.Description, source.DefaultInput, source.FormHtml};
    return ButtonCode(slot);
}

bool MarkEntryDeleted(PortalDocument& doc, int32_t code) {
    switch (KindOfCode(code)) {
    case CodeKind::Button:
        // A button or link code whose index is not in the table still returns true, with nothing
        // marked.
        if (Button* button = doc.Buttons.Find(IndexOfCode(code))) MarkDeleted(*button);
        return true;
    case CodeKind::Link:
        if (Link* link = doc.Links.Find(IndexOfCode(code))) MarkDeleted(*link);
        return true;
    default: return false;
    }
}

std::string TooManyLayoutEntriesWarning(int entries) {
    // At or below MaxLayoutCodes the empty string means the layout fits. One entry over, the
    // warning names both numbers.
    if (entries <= MaxLayoutCodes) return "";
    return "Too many items in the layout.  You have " + std::to_string(entries) + " and the maximum is " +
           std::to_string(MaxLayoutCodes) + ".";
}

bool IsBlankText(const std::string& text) { return TrimBlanks(text).empty(); }

}  // namespace kiv
