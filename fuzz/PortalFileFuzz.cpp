// Any bytes as a portal file. Whatever was read, whole or up to a fault, is written again as a
// portal file and as an export of its links and buttons, as the editor may do after a failed open.

#include "fuzz/FuzzInput.h"
#include "library/ExportFile.h"
#include "portal/PortalFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kiv::fuzz::InputFile input;
    kiv::fuzz::SilentNotices notices;
    kiv::PortalDocument doc;
    kiv::ReadPortalFile(doc, input.Hold(data, size), notices);
    kiv::WritePortalFile(doc, kiv::fuzz::DiscardPath, notices);
    kiv::WriteExportFile(doc, kiv::fuzz::DiscardPath, notices);
    return 0;
}
