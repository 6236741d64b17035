// Any bytes as a PNG, GIF, JPEG or BMP picture a site serves or a bookmark file carries. What
// decodes is within an icon's limits, and the icon the page gets from it reads back at its side.

#include "fuzz/FuzzIcons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string_view bytes = fuzz::InputText(data, size);
    std::string why;
    fuzz::RequireWithinLimits(DecodeRaster(bytes, why), why);
    fuzz::RequirePageIcon(bytes);
    return 0;
}
