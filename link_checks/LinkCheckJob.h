#pragma once

#include <string>
#include <vector>

#include "linkcheck/LinkCheck.h"

namespace kiv {

// Checking links as the editor reaches it. The module lumora-portal-net makes it, so the network
// libraries are loaded only when links are first checked.
class LinkCheckJob {
public:
    virtual ~LinkCheckJob() = default;

    // As LinkCheck::Run; meant for a thread of its own.
    virtual std::vector<LinkResult> Run(const std::vector<std::string>& urls, const LinkCheck::OnLink& onLink) = 0;
    // Safe from any thread while Run is on its way.
    virtual void Cancel() = 0;
};

// The module's entry point for it: a new job that names the program to the sites it asks.
using MakeLinkCheckJob = LinkCheckJob* (*)();
inline constexpr const char* MakeLinkCheckJobSymbol = "kiv_make_link_check_job";

}  // namespace kiv
