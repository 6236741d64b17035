// 100 requests to 50 local sites that each answer after 200 ms: the network layer's batch beside
// the same requests fetched one at a time. Nothing leaves the machine.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "net/Fetcher.h"
#include "net/UserAgent.h"
#include "portal/WebAddresses.h"
#include "support/LocalHttpServer.h"

using namespace std::chrono_literals;
using kiv::net::Fetcher;
using kiv::net::Request;
using kiv::net::Response;
using kiv::testing::LocalHttpServer;

namespace {

// Seconds taken and how many requests were answered with the site's body.
template <typename Fetch>
void Time(const char* what, std::size_t total, Fetch fetch) {
    int answered = 0;
    const auto start = std::chrono::steady_clock::now();
    fetch([&](std::size_t, Response response) { answered += response.body == "icon"; });
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-16s %6.2f s  (%d of %zu answered)\n", what, seconds.count(), answered, total);
}

}  // namespace

int main() {
    setenv("no_proxy", "*", 1);
    std::vector<std::unique_ptr<LocalHttpServer>> sites;
    std::vector<Request> requests;
    for (int s = 0; s < 50; ++s) {
        sites.push_back(std::make_unique<LocalHttpServer>());
        sites.back()->Handle("/icon", LocalHttpServer::Reply::Page("icon").After(200ms));
    }
    for (int r = 0; r < 100; ++r) requests.push_back({sites[r % sites.size()]->Url("/icon")});

    Fetcher fetcher(kiv::net::UserAgent(kiv::web::ProductSite));
    Time("side by side", requests.size(),
         [&](const Fetcher::OnFinished& onFinished) { fetcher.Run(requests, onFinished); });
    Time("one at a time", requests.size(), [&](const Fetcher::OnFinished& onFinished) {
        for (const Request& request : requests) fetcher.Run({request}, onFinished);
    });
}
