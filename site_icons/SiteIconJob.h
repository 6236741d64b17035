#pragma once

#include <string>
#include <vector>

#include "icons/SiteIconFetch.h"
#include "portal/PortalDocument.h"

namespace kiv {

// Fetching site icons as the editor reaches it. The module lumora-portal-net makes it, so the
// network, image and SVG libraries are loaded only when icons are first fetched.
class SiteIconJob {
public:
    virtual ~SiteIconJob() = default;

    virtual std::vector<IconSite> SitesWithoutIcons(const PortalDocument& doc) = 0;
    // As SiteIconFetch::Run; meant for a thread of its own.
    virtual std::vector<SiteIconResult> Run(const std::vector<IconSite>& sites, IconMap& icons,
                                            const SiteIconFetch::OnSite& onSite) = 0;
    // Safe from any thread while Run is on its way.
    virtual void Cancel() = 0;
};

// The module's one entry point: a new job that names the program to the sites it asks.
using MakeSiteIconJob = SiteIconJob* (*)();
inline constexpr const char* MakeSiteIconJobSymbol = "kiv_make_site_icon_job";

}  // namespace kiv
