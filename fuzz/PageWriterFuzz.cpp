// The page writer on whatever the portal reader made of any bytes: layout codes beyond their
// tables, odd colours, sizes and faces, entries that lack fields, forms that multiply their
// input. The page never grows past its bound.

#include "fuzz/FuzzInput.h"
#include "html/PageWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kiv::PortalDocument doc = kiv::fuzz::PortalFromBytes(data, size);
    kiv::SilentNotices notices;
    kiv::fuzz::Require(kiv::PageText(doc, notices).size() <= kiv::MaxPageBytes, "the page stays within its bound");
    return 0;
}
