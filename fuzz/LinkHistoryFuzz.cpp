// Any bytes as a history of link checks: what is read must be written as a history that reads
// back to the same records and is written again to the same bytes.

#include <cstdlib>

#include "base/SilentNotices.h"
#include "fuzz/FuzzInput.h"
#include "portal/LinkHistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    SilentNotices notices;
    LinkHistory history;
    ReadLinkHistoryText(history, fuzz::InputText(data, size), notices, "fuzz.links");
    const std::string written = LinkHistoryText(history);
    LinkHistory again;
    if (!ReadLinkHistoryText(again, written, notices, "fuzz.links") || again != history ||
        LinkHistoryText(again) != written)
        std::abort();
    return 0;
}
