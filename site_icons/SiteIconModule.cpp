// The module lumora-portal-net: fetching site icons, with libcurl, librsvg and the image
// libraries under it, loaded by the editor when icons are first fetched.
#include <QtGlobal>

#include "icons/NamedIconFetch.h"
#include "net/UserAgent.h"
#include "portal/WebAddresses.h"
#include "site_icons/SiteIconJob.h"

namespace kiv {
namespace {

class ModuleSiteIconJob : public SiteIconJob {
public:
    std::vector<IconSite> SitesWithoutIcons(const PortalDocument& doc) override { return kiv::SitesWithoutIcons(doc); }
    std::vector<SiteIconResult> Run(const std::vector<IconSite>& sites, IconMap& icons,
                                    const SiteIconFetch::OnSite& onSite) override {
        return FetchSiteIcons(fetch_, sites, icons, onSite);
    }
    void Cancel() override { fetch_.Cancel(); }

private:
    SiteIconFetch fetch_{net::UserAgent(web::ProductSite)};
};

}  // namespace
}  // namespace kiv

extern "C" Q_DECL_EXPORT kiv::SiteIconJob* kiv_make_site_icon_job() { return new kiv::ModuleSiteIconJob(); }
