// Any bytes as an icon store: what is read must be written as a store that reads back to the
// same icons and addresses (an address only of a site without an icon) and is written again to
// the same bytes.

#include <cstdlib>

#include "base/SilentNotices.h"
#include "fuzz/FuzzInput.h"
#include "portal/IconStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    SilentNotices notices;
    IconMap icons;
    IconAddressMap addresses;
    ReadIconStoreText(icons, addresses, fuzz::InputText(data, size), notices, "fuzz.icons");
    std::erase_if(addresses, [&](const auto& entry) { return icons.contains(entry.first); });
    const std::string written = IconStoreText(icons, addresses);
    IconMap again;
    IconAddressMap addressesAgain;
    if (!ReadIconStoreText(again, addressesAgain, written, notices, "fuzz.icons") || again != icons ||
        addressesAgain != addresses || IconStoreText(again, addressesAgain) != written)
        std::abort();
    return 0;
}
