// 400 links on 100 local sites that each answer after 100 ms: the link check side by side,
// beside the same links checked one at a time. Nothing leaves the machine.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "linkcheck/LinkCheck.h"
#include "net/UserAgent.h"
#include "portal/WebAddresses.h"
#include "support/LocalHttpServer.h"

using namespace std::chrono_literals;
using kiv::LinkCheck;
using kiv::LinkResult;
using kiv::LinkState;
using kiv::testing::LocalHttpServer;

namespace {

// Runs the check once and times it, then counts the results whose state is Ok.
template <typename Check>
void Time(const char* what, std::size_t total, Check check) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<LinkResult> results = check();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::size_t ok = 0;
    for (const LinkResult& result : results) ok += result.state == LinkState::Ok;
    std::printf("%-16s %6.2f s  (%zu of %zu OK)\n", what, seconds.count(), ok, total);
}

}  // namespace

int main() {
    // Keeps any proxy named in the environment out of the way of the local requests.
    setenv("no_proxy", "*", 1);
    std::vector<std::unique_ptr<LocalHttpServer>> sites;
    // 100 servers, each with four pages that answer "here" after 100 ms.
    for (int s = 0; s < 100; ++s) {
        sites.push_back(std::make_unique<LocalHttpServer>());
        for (int page = 0; page < 4; ++page)
            sites.back()->Handle("/page" + std::to_string(page), LocalHttpServer::Reply::Page("here").After(100ms));
    }
    std::vector<std::string> urls;
    // Ordered by page, so all 100 sites' /page0 come first; neighbouring URLs go to different
    // sites, 400 in all.
    for (int page = 0; page < 4; ++page)
        for (const auto& site : sites) urls.push_back(site->Url("/page" + std::to_string(page)));

    const std::string agent = kiv::net::UserAgent(kiv::web::ProductSite);
    Time("side by side", urls.size(), [&] { return LinkCheck(agent).Run(urls); });
    // At least 400 × 100 ms, about 40 s, since each link waits for its answer before the next
    // starts.
    Time("one at a time", urls.size(), [&] {
        LinkCheck check(agent);
        std::vector<LinkResult> results;
        // Each one-link run returns a single result, and at(0) throws if a run returns none.
        for (const std::string& url : urls) results.push_back(check.Run({url}).at(0));
        return results;
    });
}
