#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "gui/ModuleJobRunner.h"
#include "site_icons/SiteIconJob.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kiv {

struct AppState;
class Notices;
class Platform;

// Get Site Icons: fetches the icons of the portal's sites that have none yet on a thread of its
// own, shows each site as it ends, and puts the icons into the portal when the fetch is over,
// cancelled or not. The fetch comes from the module lumora-portal-net, loaded here.
class GetSiteIcons : public QDialog {
    Q_OBJECT
public:
    GetSiteIcons(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    QLabel* lblStatus;
    QListWidget* lstSites;
    QProgressBar* barProgress;
    QPushButton* cmdCancel;

    // Whether the fetch is over and its icons are in the portal.
    bool Finished() const { return finished_; }

    void reject() override;

private:
    void Start();
    void SiteEnded(const SiteIconResult& result);
    void FetchEnded(const IconMap& fetched);

    AppState& state_;
    std::vector<IconSite> sites_;
    bool finished_ = false;
    ModuleJobRunner<SiteIconJob> fetch_{this, MakeSiteIconJobSymbol};  // last: its thread stops first
};

}  // namespace kiv
