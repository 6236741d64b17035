// Any bytes as a portal file. Whatever was read, whole or up to a fault, is written again as a
// portal file and as an export, and each must read back whole.

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kiv::PortalDocument doc = kiv::fuzz::PortalFromBytes(data, size);
    kiv::fuzz::RequirePortalRoundTrip(doc);
    kiv::fuzz::RequireExportReadsBack(doc);
    return 0;
}
