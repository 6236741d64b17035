#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiv {

// "data:image/png;base64,…", the form a page and a bookmark file carry an icon in.
std::string PngDataUri(std::string_view png);

// The bytes of a base64 data URI of any image type ("data:image/x-icon;base64,…"); a URI of
// another type, in percent-encoding or with damaged base64 gives nothing and says why.
std::optional<std::string> ImageFromDataUri(std::string_view uri, std::string& why);

}  // namespace kiv
