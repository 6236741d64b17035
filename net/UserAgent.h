#pragma once

#include <string>
#include <string_view>

#include "base/Version.h"

namespace kiv::net {

// How the program names itself to the sites it asks: name, version, and where a site's owner
// can read who is asking. The address is the caller's, as the maker's addresses are kept
// together above this layer.
inline std::string UserAgent(std::string_view aboutAddress) {
    return std::string("LumoraPortalGenerator/") + ProgramVersion + " (+" + std::string(aboutAddress) + ")";
}

}  // namespace kiv::net
