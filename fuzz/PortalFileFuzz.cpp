// Any bytes as a portal file, and what was read written again as a portal file and as an export
// of its links and buttons.

#include "fuzz/FuzzInput.h"
#include "library/ExportFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kiv::PortalDocument doc = kiv::fuzz::PortalFromBytes(data, size);
    kiv::fuzz::SilentNotices notices;
    kiv::WritePortalFile(doc, kiv::fuzz::DiscardPath, notices);
    kiv::WriteExportFile(doc, kiv::fuzz::DiscardPath, notices);
    return 0;
}
