// Any bytes as a library file, loaded as at start-up and then imported on top, which runs the
// tables into their capacities. Every entry read is then added to a portal, as the layout
// editor adds it: that portal's file and its export must read back whole.

#include "fuzz/FuzzInput.h"
#include "portal/NewPortal.h"
#include "session/LayoutEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    SilentNotices notices;
    LibraryTables library;
    std::string errorDetail;
    const std::string_view text = fuzz::InputText(data, size);
    LoadLibraryText(library, text, true, errorDetail, notices);
    LoadLibraryText(library, text, false, errorDetail, notices);

    PortalDocument doc;
    ResetToDefaults(doc);
    const auto place = [&](int32_t code) {
        if (code >= 0 && !doc.Layout.IsFull()) doc.Layout.Append(code);
    };
    for (int i = 1; i <= library.LibraryButtons.Count(); ++i)
        place(CopyLibraryButton(doc, library, LibraryButtonBase + i, notices));
    for (int i = 1; i <= library.LibraryLinks.Count(); ++i)
        place(CopyLibraryLink(doc, library, LibraryLinkBase + i, notices));
    fuzz::RequirePortalRoundTrip(doc);
    fuzz::RequireExportReadsBack(doc);
    return 0;
}
