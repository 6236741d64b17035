// Any bytes as an SVG icon: what is taken for SVG is drawn into a square of exactly the side
// asked for, or refused with a reason.

#include "fuzz/FuzzIcons.h"
#include "icons/SvgImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    const std::string_view bytes = fuzz::InputText(data, size);
    if (!LooksLikeSvg(bytes)) return 0;
    std::string why;
    const std::optional<Rgba> icon = RasterizeSvg(bytes, IconSide, why);
    fuzz::RequireWithinLimits(icon, why);
    fuzz::Require(!icon || (icon->width == IconSide && icon->height == IconSide), "an SVG is drawn at the side asked");
    return 0;
}
