/*
 * Fills in the missing site icons of a portal over the network. The portal is read and the sites
 * without icons are collected. FetchSiteIcons then fetches their icons into doc.Icons and calls
 * back once per site, so each outcome is reported and tallied. The file is written back only when
 * at least one icon arrived.
 */
#include "tools/kivtool/IconCommands.h"

#include <map>

#include "base/Notices.h"
#include "icons/NamedIconFetch.h"
#include "icons/SiteIconFetch.h"
#include "net/UserAgent.h"
#include "portal/PortalFile.h"
#include "portal/WebAddresses.h"

namespace kiv {

int FetchIcons(const Invocation& call, Notices& notices) {
    const std::string& portal = call.operands[0];
    PortalDocument doc;
    if (!ReadPortalFile(doc, portal, notices)) return Failed;
    const std::vector<IconSite> sites = SitesWithoutIcons(doc);
    if (sites.empty()) {
        // Having nothing to fetch counts as success, and the file is not rewritten.
        notices.ShowInfo(portal + ": every site already has its icon (" + std::to_string(doc.Icons.size()) + ")");
        return Done;
    }

    SiteIconFetch fetch(net::UserAgent(web::ProductSite));
    std::map<IconOutcome, int> counts;
    FetchSiteIcons(fetch, sites, doc.Icons, [&](const SiteIconResult& result) {
        ++counts[result.outcome];
        notices.ShowInfo(result.site + ": " + OutcomeText(result));
    });
    // The map's operator[] gives 0 for an outcome that never occurred.
    notices.ShowInfo(portal + ": " + std::to_string(sites.size()) +
                     " sites without an icon: " + std::to_string(counts[IconOutcome::Done]) + " done, " +
                     std::to_string(counts[IconOutcome::NoneFound]) + " none found, " +
                     std::to_string(counts[IconOutcome::Failed]) + " failed");
    // With no Done outcome, the file is left untouched and the command still succeeds, even if
    // every site failed.
    if (counts[IconOutcome::Done] == 0) return Done;
    return Status(WritePortalFile(doc, portal, notices));
}

}  // namespace kiv
