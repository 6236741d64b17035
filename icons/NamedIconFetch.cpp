/*
 * Asks first for the icon addresses that bookmarks named, then passes every other site to
 * SiteIconFetch::Run and merges the two sets of results in the order of sites. FetchNamedIcons
 * requests only sites with an iconAddress. A site counts as done only when its answer is 2xx and
 * decodes to a PNG.
 */
#include "icons/NamedIconFetch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "icons/IconDecoder.h"

namespace kiv {
namespace {

// Stores the named icon of each site that has one and says which sites are done.
std::vector<bool> FetchNamedIcons(net::Fetcher& fetcher, const std::vector<IconSite>& sites, IconMap& icons,
                                  const SiteIconFetch::OnSite& onSite) {
    std::vector<bool> done(sites.size(), false);
    std::vector<net::Request> requests;
    // The Fetcher numbers requests, not sites; sites without an address are skipped, so each
    // request's site is kept here.
    std::vector<std::size_t> siteOfRequest;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (sites[i].iconAddress.empty()) continue;
        requests.push_back({sites[i].iconAddress});
        siteOfRequest.push_back(i);
    }
    if (requests.empty()) return done;
    IconDecoder decoder(fetcher, IconSide);
    fetcher.Run(requests, [&](std::size_t index, const net::Response& response) {
        if (!response.Answered() || response.status < 200 || response.status >= 300) return;
        const std::size_t i = siteOfRequest[index];
        // i is taken by value because the outer callback's i ends when that callback returns.
        decoder.Decode(response.body, [&, i](std::optional<std::string> png, const std::string&) {
            if (!png) return;
            icons[sites[i].site] = std::move(*png);
            done[i] = true;
            if (onSite) onSite({sites[i].site, IconOutcome::Done, {}});
        });
    });
    return done;
}

}  // namespace

std::vector<SiteIconResult> FetchSiteIcons(SiteIconFetch& fetch, const std::vector<IconSite>& sites, IconMap& icons,
                                           const SiteIconFetch::OnSite& onSite) {
    const std::vector<bool> done = FetchNamedIcons(fetch.Fetcher(), sites, icons, onSite);
    std::vector<IconSite> rest;
    for (std::size_t i = 0; i < sites.size(); ++i)
        if (!done[i]) rest.push_back(sites[i]);
    // rest keeps the order of sites, so its results line up with the sites not done.
    const std::vector<SiteIconResult> restResults = fetch.Run(rest, icons, onSite);
    std::vector<SiteIconResult> results;
    auto next = restResults.begin();
    for (std::size_t i = 0; i < sites.size(); ++i)
        results.push_back(done[i] ? SiteIconResult{sites[i].site, IconOutcome::Done, {}} : *next++);
    return results;
}

}  // namespace kiv
