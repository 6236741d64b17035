#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// kivtool publish PORTAL.kiv [DESTINATION]
// Publishes the portal's page to DESTINATION, which then becomes the portal's destination, or
// to the destination the portal keeps. The password comes from KIV_PUBLISH_PASSWORD or ~/.netrc.
int Publish(const Invocation& call, Notices& notices);

// The environment variable a script gives the password or S3 secret key in.
inline constexpr const char* PasswordVariable = "KIV_PUBLISH_PASSWORD";

}  // namespace kiv
