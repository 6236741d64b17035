/*
 * Extracts the image bytes of the data URI, then fits them as PNG; whichever step fails leaves its
 * reason in why.
 */
#include "icons/IconDataUri.h"

#include "icons/IconImage.h"

namespace kiv {

std::optional<std::string> PngFromDataUri(std::string_view uri, int size, std::string& why) {
    const auto bytes = ImageFromDataUri(uri, why);
    if (!bytes) return std::nullopt;
    return IconPngKeepingFit(*bytes, size, why);
}

}  // namespace kiv
