#include "icons/SiteIconFetch.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <utility>

#include "icons/IconDecoder.h"
#include "icons/IconLinks.h"
#include "icons/ManifestIcons.h"
#include "icons/UrlResolver.h"
#include "portal/SearchAddress.h"

namespace kiv {
namespace {

enum class Step { HomePage, Manifest, Icon };

// What one site may cost, however many icons it names and however slowly it answers: its best
// few icons, then /favicon.ico (with the home page and the manifest, seven requests at most), and
// the time of three whole requests for its own requests together (30 s by default). The time
// counts from each request asked to its answer, so it holds whatever the other sites do, and the
// drawing of icons is not part of it.
constexpr std::size_t MaxIconCandidates = 4;
constexpr int SiteTimeInRequests = 3;

// One site on its way through its requests.
struct SiteState {
    const IconSite* site = nullptr;
    std::vector<IconCandidate> offered;  // by the home page and its manifest
    std::optional<IconCandidate> favicon;
    std::vector<IconCandidate> ranked;            // best first, /favicon.ico last
    std::size_t next = 0;                         // the next of `ranked` to try
    std::string failure;                          // the network layer's last message for this site
    std::chrono::steady_clock::time_point asked;  // when its request under way was asked
    std::chrono::steady_clock::duration spent{};  // on its requests answered so far
    std::optional<SiteIconResult> result;
};

bool Fetched(const net::Response& response) {
    return response.Answered() && response.status >= 200 && response.status < 300;
}

// Every site's chain of requests (home page, its manifest, its icons best first) in one run of
// the network layer: a site asks its next address as soon as its own answer is in, so no site
// waits for the others' answers, and the layer's limits still hold for all of them together.
class IconChains {
public:
    IconChains(net::Fetcher& fetcher, std::chrono::milliseconds siteTime, const std::vector<IconSite>& sites,
               IconMap& icons, const SiteIconFetch::OnSite& onSite)
        : fetcher_(fetcher),
          siteTime_(siteTime),
          icons_(icons),
          onSite_(onSite),
          states_(sites.size()),
          decoder_(fetcher, IconSide) {
        for (std::size_t i = 0; i < sites.size(); ++i) states_[i].site = &sites[i];
    }

    std::vector<SiteIconResult> Run() {
        std::vector<net::Request> homePages;
        const auto now = std::chrono::steady_clock::now();
        for (SiteState& state : states_) {
            homePages.push_back({state.site->homeUrl});
            asked_.emplace_back(&state, Step::HomePage);
            state.asked = now;
        }
        fetcher_.Run(homePages, [this](std::size_t index, net::Response response) { Take(index, response); });
        std::vector<SiteIconResult> results;
        for (SiteState& state : states_) {
            if (!state.result) Settle(state, IconOutcome::Cancelled);  // its icon was being drawn
            results.push_back(*state.result);
        }
        return results;
    }

private:
    void Ask(SiteState& state, Step step, std::string url) {
        if (state.spent >= siteTime_) {
            return Settle(state, IconOutcome::Failed,
                          "The site took more than " + net::DurationText(siteTime_) + " to answer.");
        }
        state.asked = std::chrono::steady_clock::now();
        fetcher_.Add({std::move(url)});
        asked_.emplace_back(&state, step);
    }

    // A cancelled answer ends its site; any other failure is kept to say why, should no icon come.
    void Take(std::size_t index, const net::Response& response) {
        auto [state, step] = asked_.at(index);
        state->spent += std::chrono::steady_clock::now() - state->asked;
        if (response.error == net::FetchError::Cancelled) return Settle(*state, IconOutcome::Cancelled);
        if (!response.Answered()) state->failure = response.message;
        switch (step) {
        case Step::HomePage: return TakeHomePage(*state, response);
        case Step::Manifest: return TakeManifest(*state, response);
        case Step::Icon: return TakeIcon(*state, response);
        }
    }

    // A home page that cannot be reached ends its site; one that answers with an error or too
    // much still leaves /favicon.ico to try.
    void TakeHomePage(SiteState& state, const net::Response& response) {
        if (!response.Answered() && response.error != net::FetchError::TooBig)
            return Settle(state, IconOutcome::Failed, response.message);
        const std::string page = response.finalUrl.empty() ? state.site->homeUrl : response.finalUrl;
        state.favicon = FaviconOf(page);
        if (Fetched(response)) {
            PageIcons links = IconLinksOfPage(response.body, page);
            state.offered = std::move(links.icons);
            if (links.manifestUrl) return Ask(state, Step::Manifest, std::move(*links.manifestUrl));
        }
        StartIcons(state);
    }

    void TakeManifest(SiteState& state, const net::Response& response) {
        if (Fetched(response)) {
            for (IconCandidate& icon : ManifestIcons(response.body, response.finalUrl))
                state.offered.push_back(std::move(icon));
        }
        StartIcons(state);
    }

    // An icon that does not decode, or draws nothing, leaves the next best to try.
    void TakeIcon(SiteState& state, const net::Response& response) {
        if (!Fetched(response)) return AskNextIcon(state);
        decoder_.Decode(response.body, [this, &state](std::optional<std::string> png, const std::string&) {
            if (!png) return AskNextIcon(state);
            icons_[state.site->site] = std::move(*png);
            Settle(state, IconOutcome::Done);
        });
    }

    void StartIcons(SiteState& state) {
        state.ranked = RankIcons(std::move(state.offered), IconSide);
        if (state.ranked.size() > MaxIconCandidates) state.ranked.resize(MaxIconCandidates);
        if (state.favicon && std::ranges::none_of(state.ranked, [&](const IconCandidate& icon) {
                return icon.url == state.favicon->url;
            }))
            state.ranked.push_back(*state.favicon);
        AskNextIcon(state);
    }

    void AskNextIcon(SiteState& state) {
        if (state.next < state.ranked.size()) return Ask(state, Step::Icon, state.ranked[state.next++].url);
        if (state.failure.empty()) Settle(state, IconOutcome::NoneFound);
        else Settle(state, IconOutcome::Failed, state.failure);
    }

    void Settle(SiteState& state, IconOutcome outcome, std::string why = {}) {
        state.result = SiteIconResult{state.site->site, outcome, std::move(why)};
        if (onSite_) onSite_(*state.result);
    }

    net::Fetcher& fetcher_;
    std::chrono::milliseconds siteTime_;
    IconMap& icons_;
    const SiteIconFetch::OnSite& onSite_;
    std::vector<SiteState> states_;
    std::vector<std::pair<SiteState*, Step>> asked_;  // by the Fetcher's index of the request
    IconDecoder decoder_;                             // last: its thread ends before the sites it reports to
};

void AddSite(std::vector<IconSite>& sites, std::set<std::string>& seen, const IconMap& icons, const std::string& url) {
    const std::optional<std::string> home = ResolveUrl(url, "/");
    if (!home) return;
    std::string site = SiteOf(url);
    if (icons.contains(site) || !seen.insert(site).second) return;
    sites.push_back({std::move(site), *home, {}});  // an address named by a bookmark comes later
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

SiteIconFetch::SiteIconFetch(std::string userAgent, net::Limits limits)
    : fetcher_(std::move(userAgent), limits), siteTime_(limits.timeout * SiteTimeInRequests) {}

std::vector<SiteIconResult> SiteIconFetch::Run(const std::vector<IconSite>& sites, IconMap& icons,
                                               const OnSite& onSite) {
    return IconChains(fetcher_, siteTime_, sites, icons, onSite).Run();
}

}  // namespace kiv
