#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/DataUri.h"

namespace kiv {

// The icon of a base64 data URI of an image (ImageFromDataUri) decoded, fitted into size×size and
// written as PNG; a PNG already fit to be stored is kept as it is (IconPngKeepingFit).
std::optional<std::string> PngFromDataUri(std::string_view uri, int size, std::string& why);

}  // namespace kiv
