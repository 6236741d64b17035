// 199 links on 50 local sites whose every answer comes after 200 ms: the icons of all sites
// fetched side by side beside one site at a time. Nothing leaves the machine.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "icons/SiteIconFetch.h"
#include "net/UserAgent.h"
#include "portal/WebAddresses.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

using namespace std::chrono_literals;
using kiv::IconMap;
using kiv::IconSite;
using kiv::SiteIconFetch;
using kiv::testing::LocalHttpServer;
using Reply = LocalHttpServer::Reply;

namespace {

template <typename Fetch>
void Time(const char* what, Fetch fetch) {
    IconMap icons;
    const auto start = std::chrono::steady_clock::now();
    fetch(icons);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-16s %6.2f s  (%zu sites with an icon)\n", what, seconds.count(), icons.size());
}

}  // namespace

int main() {
    setenv("no_proxy", "*", 1);
    const std::string icon = kiv::testing::ReadBytes(kiv::testing::Fixture("icons/icon.png"));
    std::vector<std::unique_ptr<LocalHttpServer>> sites;
    for (int s = 0; s < 50; ++s) {
        sites.push_back(std::make_unique<LocalHttpServer>("127.0.0." + std::to_string(s + 2)));
        sites.back()->Handle("/", Reply::Page(R"(<link rel="icon" href="/icon.png">)").After(200ms));
        sites.back()->Handle("/icon.png", Reply::Page(icon).After(200ms));
    }
    kiv::PortalDocument doc;
    for (int l = 0; l < 199; ++l) doc.Links.Append({"Link", sites[l % sites.size()]->Url("/page" + std::to_string(l))});
    const std::vector<IconSite> missing = kiv::SitesWithoutIcons(doc);
    std::printf("%zu sites of %d links\n", missing.size(), doc.Links.Count());

    const std::string agent = kiv::net::UserAgent(kiv::web::ProductSite);
    Time("side by side", [&](IconMap& icons) { SiteIconFetch(agent).Run(missing, icons); });
    Time("one at a time", [&](IconMap& icons) {
        SiteIconFetch fetch(agent);
        for (const IconSite& site : missing) fetch.Run({site}, icons);
    });
}
