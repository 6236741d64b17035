// Any bytes as a favicon.ico: its directory, its bitmaps (32, 24, 8, 4 and 1 bits with their
// masks) and the PNGs inside it. The entry chosen decodes within an icon's limits, and the icon
// the page gets from the file reads back at its side.

#include "fuzz/FuzzIcons.h"
#include "icons/IcoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string_view bytes = fuzz::InputText(data, size);
    // As every caller does: only what starts like an ICO container is read as one.
    if (!LooksLikeIco(bytes)) return 0;
    std::string why;
    fuzz::RequireWithinLimits(DecodeIco(bytes, IconSide, why), why);
    fuzz::RequirePageIcon(bytes);
    return 0;
}
