#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "linkcheck/LinkResult.h"
#include "net/Fetcher.h"
#include "net/Limits.h"

namespace kiv {

// A check asks only whether each address answers, so it may run wider than a fetch: 16 requests
// at once, still 2 per site, 10 s each.
net::Limits LinkCheckLimits();

// Checks many links side by side: HEAD first, GET (without reading the body) for those whose site
// refuses HEAD. Each address is asked once however often it is given; only http and https
// addresses are asked at all.
class LinkCheck {
public:
    // Called on the thread that runs the check, once for each address given, as it ends.
    using OnLink = std::function<void(std::size_t index, const LinkResult& result)>;

    explicit LinkCheck(std::string userAgent, net::Limits limits = LinkCheckLimits());

    // The result of each address in the order of `urls`.
    std::vector<LinkResult> Run(const std::vector<std::string>& urls, const OnLink& onLink = {});

    // Safe from any thread. Links not yet checked end as not checked.
    void Cancel() { fetcher_.Cancel(); }

private:
    net::Fetcher fetcher_;
};

}  // namespace kiv
