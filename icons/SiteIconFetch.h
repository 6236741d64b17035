#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "net/Fetcher.h"
#include "net/Limits.h"
#include "portal/PortalDocument.h"
#include "portal/SiteIcons.h"

namespace kiv {

// A site to fetch an icon for, and the home page that names its icons: the scheme, host and
// port of the portal's first link (or search form) to it.
struct IconSite {
    std::string site;  // SiteOf
    std::string homeUrl;
    std::string iconAddress;  // named by a bookmark (IconAddressMap), asked first by FetchSiteIcons
    bool operator==(const IconSite&) const = default;
};

// The sites of the portal's links and search forms that have no icon yet, each once, in the
// order of the tables, with the icon address a bookmark named for them. Deleted entries and
// addresses that are not http or https are left out.
std::vector<IconSite> SitesWithoutIcons(const PortalDocument& doc);

enum class IconOutcome { Done, NoneFound, Failed, Cancelled };

// How one site ended; `why` is the network layer's message when it failed.
struct SiteIconResult {
    std::string site;
    IconOutcome outcome = IconOutcome::NoneFound;
    std::string why;
};

// "done", "none found", "failed: WHY" or "cancelled". Inline, so a window can say it without
// linking the network.
inline std::string OutcomeText(const SiteIconResult& result) {
    switch (result.outcome) {
    case IconOutcome::Done: return "done";
    case IconOutcome::NoneFound: return "none found";
    case IconOutcome::Failed: return "failed: " + result.why;
    case IconOutcome::Cancelled: return "cancelled";
    }
    return {};
}

// Fetches the icons of many sites side by side, each site on its own from its home page to the
// manifest it names, then its best icon, the next best should that not decode or draw nothing,
// and so on, its best four at most; /favicon.ico comes last. A site whose own requests took as
// long as three whole requests may (the limits' timeout) asks nothing more. Icons are decoded on a thread of their own, so drawing one never
// holds up the transfers. Only the site's own addresses are asked, never a service of someone
// else.
class SiteIconFetch {
public:
    using OnSite = std::function<void(const SiteIconResult&)>;

    explicit SiteIconFetch(std::string userAgent, net::Limits limits = {});

    // Stores each site's icon into `icons` as a PNG of IconSide pixels once it is whole; onSite
    // hears of each site as it ends, on the calling thread. Gives every site's result in the
    // order of `sites`.
    std::vector<SiteIconResult> Run(const std::vector<IconSite>& sites, IconMap& icons, const OnSite& onSite = {});

    // Safe from any thread. Sites still on their way end as cancelled and store nothing; the
    // icons stored before stay.
    void Cancel() { fetcher_.Cancel(); }

    // For the steps before Run (FetchSiteIcons), to ask within the same limits and be cancelled with it.
    net::Fetcher& Fetcher() { return fetcher_; }

private:
    net::Fetcher fetcher_;
    std::chrono::milliseconds siteTime_;  // what a site's own requests may take together
};

}  // namespace kiv
