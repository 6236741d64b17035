// The page writer on whatever the portal reader made of any bytes: layout codes beyond their
// tables, odd colours, sizes and faces, entries that lack fields.

#include "fuzz/FuzzInput.h"
#include "html/HtmlWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kiv::PortalDocument doc = kiv::fuzz::PortalFromBytes(data, size);
    kiv::fuzz::SilentNotices notices;
    kiv::WriteHTML(doc, kiv::fuzz::DiscardPath, notices);
    return 0;
}
