#include "icons/SiteIconFetch.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "icons/IconImage.h"
#include "icons/IconLinks.h"
#include "icons/ManifestIcons.h"
#include "icons/UrlResolver.h"
#include "portal/SearchAddress.h"

namespace kiv {
namespace {

// One site on its way through the stages.
struct SiteState {
    const IconSite* site = nullptr;
    std::vector<IconCandidate> offered;  // by the home page and its manifest
    std::optional<std::string> manifestUrl;
    std::optional<IconCandidate> favicon;
    std::vector<IconCandidate> ranked;  // best first, /favicon.ico last
    std::size_t next = 0;               // the next of `ranked` to try
    std::string failure;                // the network layer's last message for this site
    std::optional<SiteIconResult> result;
};

bool Fetched(const net::Response& response) {
    return response.Answered() && response.status >= 200 && response.status < 300;
}

// Asks each of `asks` (a site and an address) in one batch, so sites are asked side by side
// within the network layer's limits, and hands every answer to `take`.
template <typename Take>
void FetchBatch(net::Fetcher& fetcher, const std::vector<std::pair<SiteState*, std::string>>& asks, Take take) {
    if (asks.empty()) return;
    std::vector<net::Request> requests;
    for (const auto& ask : asks) requests.push_back({ask.second});
    fetcher.Run(requests, [&](std::size_t index, net::Response response) { take(*asks[index].first, response); });
}

void AddSite(std::vector<IconSite>& sites, std::set<std::string>& seen, const IconMap& icons, const std::string& url) {
    const std::optional<std::string> home = ResolveUrl(url, "/");
    if (!home) return;
    std::string site = SiteOf(url);
    if (icons.contains(site) || !seen.insert(site).second) return;
    sites.push_back({std::move(site), *home});
}

}  // namespace

std::vector<IconSite> SitesWithoutIcons(const PortalDocument& doc) {
    std::vector<IconSite> sites;
    std::set<std::string> seen;
    for (const Link& link : doc.Links) {
        if (!IsDeleted(link)) AddSite(sites, seen, doc.Icons, link.Url);
    }
    for (const Button& button : doc.Buttons) {
        if (IsDeleted(button)) continue;
        if (const auto search = SearchAddressOfForm(button.FormHtml)) AddSite(sites, seen, doc.Icons, search->Action);
    }
    for (IconSite& site : sites)
        if (const auto address = doc.IconAddresses.find(site.site); address != doc.IconAddresses.end())
            site.iconAddress = address->second;
    return sites;
}

SiteIconFetch::SiteIconFetch(std::string userAgent, net::Limits limits) : fetcher_(std::move(userAgent), limits) {}

std::vector<SiteIconResult> SiteIconFetch::Run(const std::vector<IconSite>& sites, IconMap& icons,
                                               const OnSite& onSite) {
    std::vector<SiteState> states(sites.size());
    for (std::size_t i = 0; i < sites.size(); ++i) states[i].site = &sites[i];

    const auto settle = [&](SiteState& state, IconOutcome outcome, std::string why = {}) {
        state.result = SiteIconResult{state.site->site, outcome, std::move(why)};
        if (onSite) onSite(*state.result);
    };
    // A cancelled answer ends its site; any other failure is kept to say why, should no icon come.
    const auto noteFailure = [&](SiteState& state, const net::Response& response) {
        if (response.error == net::FetchError::Cancelled) settle(state, IconOutcome::Cancelled);
        else if (!response.Answered()) state.failure = response.message;
    };
    const auto waiting = [&](auto url) {
        std::vector<std::pair<SiteState*, std::string>> asks;
        for (SiteState& state : states) {
            if (state.result) continue;
            if (std::optional<std::string> address = url(state)) asks.emplace_back(&state, std::move(*address));
        }
        return asks;
    };

    // The home pages. One that cannot be reached ends its site; one that answers with an error
    // or too much still leaves /favicon.ico to try.
    FetchBatch(fetcher_, waiting([](SiteState& state) { return std::optional(state.site->homeUrl); }),
               [&](SiteState& state, const net::Response& response) {
                   noteFailure(state, response);
                   if (state.result) return;
                   if (!response.Answered() && response.error != net::FetchError::TooBig) {
                       settle(state, IconOutcome::Failed, response.message);
                       return;
                   }
                   const std::string page = response.finalUrl.empty() ? state.site->homeUrl : response.finalUrl;
                   if (Fetched(response)) {
                       PageIcons links = IconLinksOfPage(response.body, page);
                       state.offered = std::move(links.icons);
                       state.manifestUrl = std::move(links.manifestUrl);
                   }
                   state.favicon = FaviconOf(page);
               });

    FetchBatch(fetcher_, waiting([](SiteState& state) { return state.manifestUrl; }),
               [&](SiteState& state, const net::Response& response) {
                   noteFailure(state, response);
                   if (state.result || !Fetched(response)) return;
                   for (IconCandidate& icon : ManifestIcons(response.body, response.finalUrl))
                       state.offered.push_back(std::move(icon));
               });

    for (SiteState& state : states) {
        state.ranked = RankIcons(std::move(state.offered), IconSide);
        if (state.favicon && std::ranges::none_of(state.ranked, [&](const IconCandidate& icon) {
                return icon.url == state.favicon->url;
            }))
            state.ranked.push_back(*state.favicon);
    }

    // The best icon of every site at once, then the next best of those whose icon did not decode.
    for (;;) {
        const auto asks = waiting([](SiteState& state) {
            return state.next < state.ranked.size() ? std::optional(state.ranked[state.next++].url) : std::nullopt;
        });
        if (asks.empty()) break;
        FetchBatch(fetcher_, asks, [&](SiteState& state, const net::Response& response) {
            noteFailure(state, response);
            if (state.result || !Fetched(response)) return;
            std::string why;
            if (std::optional<std::string> png = IconPng(response.body, IconSide, why)) {
                icons[state.site->site] = std::move(*png);
                settle(state, IconOutcome::Done);
            }
        });
    }

    std::vector<SiteIconResult> results;
    for (SiteState& state : states) {
        if (!state.result) {
            if (state.failure.empty()) settle(state, IconOutcome::NoneFound);
            else settle(state, IconOutcome::Failed, state.failure);
        }
        results.push_back(*state.result);
    }
    return results;
}

}  // namespace kiv
