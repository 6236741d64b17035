#pragma once

#include <string_view>
#include <vector>

#include "icons/IconCandidate.h"

namespace kiv {

// The icons of a web app manifest (its "icons" array: src, sizes, type, purpose), their
// addresses resolved against the manifest's own. Icons only for monochrome use are left out, as
// are entries without src and addresses that are not http or https. A manifest that is not JSON
// gives none.
std::vector<IconCandidate> ManifestIcons(std::string_view json, std::string_view manifestUrl);

}  // namespace kiv
