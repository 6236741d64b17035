// The page writer on whatever the portal reader made of any bytes, whole or up to a fault:
// layout codes beyond their tables, odd colours, sizes and faces, entries that lack fields.

#include "fuzz/FuzzInput.h"
#include "html/HtmlWriter.h"
#include "portal/PortalFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kiv::fuzz::InputFile input;
    kiv::fuzz::SilentNotices notices;
    kiv::PortalDocument doc;
    kiv::ReadPortalFile(doc, input.Hold(data, size), notices);
    kiv::WriteHTML(doc, kiv::fuzz::DiscardPath, notices);
    return 0;
}
