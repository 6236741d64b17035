// The module lumora-portal-net, its part that checks links, loaded by the editor when links are
// first checked.
#include <QtGlobal>

#include "link_checks/LinkCheckJob.h"
#include "net/UserAgent.h"
#include "portal/WebAddresses.h"

namespace kiv {
namespace {

class ModuleLinkCheckJob : public LinkCheckJob {
public:
    std::vector<LinkResult> Run(const std::vector<std::string>& urls, const LinkCheck::OnLink& onLink) override {
        return check_.Run(urls, onLink);
    }
    void Cancel() override { check_.Cancel(); }

private:
    LinkCheck check_{net::UserAgent(web::ProductSite)};
};

}  // namespace
}  // namespace kiv

extern "C" Q_DECL_EXPORT kiv::LinkCheckJob* kiv_make_link_check_job() { return new kiv::ModuleLinkCheckJob(); }
