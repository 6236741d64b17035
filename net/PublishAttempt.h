#pragma once

#include <atomic>
#include <string_view>

#include "net/Publisher.h"

namespace kiv::net {

// One try at publishing to a remote destination: the steps of its protocol on one libcurl
// handle, and the outcome. `transient` says whether the failure may pass (a dropped connection,
// a timeout, a server error), so that another try makes sense.
PublishOutcome AttemptPublish(const PublishDestination& dest, std::string_view page, const PublishOptions& options,
                              const Publisher::AskHostKey& askHostKey, const Publisher::OnProgress& onProgress,
                              const std::atomic<bool>& cancelled, bool& transient);

}  // namespace kiv::net
