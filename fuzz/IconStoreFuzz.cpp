// Any bytes as an icon store: what is read must be written as a store that reads back to the
// same icons and is written again to the same bytes.

#include <cstdlib>

#include "base/SilentNotices.h"
#include "fuzz/FuzzInput.h"
#include "portal/IconStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    SilentNotices notices;
    IconMap icons;
    ReadIconStoreText(icons, fuzz::InputText(data, size), notices, "fuzz.icons");
    const std::string written = IconStoreText(icons);
    IconMap again;
    if (!ReadIconStoreText(again, written, notices, "fuzz.icons") || again != icons || IconStoreText(again) != written)
        std::abort();
    return 0;
}
