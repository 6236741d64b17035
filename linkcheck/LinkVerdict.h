#pragma once

#include <string>

#include "linkcheck/LinkResult.h"
#include "net/Response.h"

namespace kiv {

// What the answer to a check of `url` says about the link. A chain of permanent moves (301, 308)
// from the first answer on offers where it ends as the new address, unless that is a login page
// or the site's front page: those are where sites send what they no longer have.
LinkResult Classify(const std::string& url, const net::Response& response);

// Whether a HEAD request's answer should be asked again with GET: sites that refuse HEAD say so
// in many ways, or cut the connection.
bool AskAgainWithGet(const net::Response& head);

}  // namespace kiv
