// 199 links on 50 local sites whose every answer comes after 200 ms: the icons of all sites
// fetched side by side beside one site at a time, with when the first site, half the sites and
// the last one were reported done (what the progress window shows). Nothing leaves the machine.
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

using Clock = std::chrono::steady_clock;

template <typename Fetch>
void Time(const char* what, Fetch fetch) {
    IconMap icons;
    std::vector<double> reported;  // seconds from the start, as each site was reported
    const auto start = Clock::now();
    fetch(icons, [&](const kiv::SiteIconResult&) {
        reported.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    });
    const std::chrono::duration<double> seconds = Clock::now() - start;
    std::printf("%-16s %6.2f s  (%zu sites with an icon; first reported at %.2f s, half at %.2f s)\n", what,
                seconds.count(), icons.size(), reported.front(), reported[reported.size() / 2]);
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
    Time("side by side", [&](IconMap& icons, const SiteIconFetch::OnSite& onSite) {
        SiteIconFetch(agent).Run(missing, icons, onSite);
    });
    Time("one at a time", [&](IconMap& icons, const SiteIconFetch::OnSite& onSite) {
        SiteIconFetch fetch(agent);
        for (const IconSite& site : missing) fetch.Run({site}, icons, onSite);
    });
}
