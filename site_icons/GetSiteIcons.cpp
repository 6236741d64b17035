#include "site_icons/GetSiteIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "gui/DialogParts.h"
#include "gui/QtText.h"
#include "session/AppState.h"

namespace kiv {
namespace {

// A list view wraps a line only where its item knows its width: without a grid it measures each
// line as if it had no bound. This bound is the list's own width.
class WrappedLines : public QStyledItemDelegate {
public:
    explicit WrappedLines(QListView* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem bounded = option;
        bounded.rect.setWidth(list_->viewport()->width());
        return QStyledItemDelegate::sizeHint(bounded, index);
    }

private:
    QListView* list_;
};

}  // namespace

GetSiteIcons::GetSiteIcons(AppState& state, Notices&, Platform&, QWidget* parent)
    : QDialog(parent),
      lblStatus(new QLabel(this)),
      lstSites(new QListWidget(this)),
      barProgress(new QProgressBar(this)),
      cmdCancel(new QPushButton("Cancel", this)),
      state_(state) {
    SetUpSizableDialog(*this, "Get Site Icons");
    lblStatus->setWordWrap(true);
    // A failure names its address and why, longer than the window is wide: the line wraps
    // instead of scrolling sideways, an address too long for a line is shortened in the middle,
    // and the whole line stays in the tooltip.
    lstSites->setWordWrap(true);
    lstSites->setTextElideMode(Qt::ElideMiddle);
    lstSites->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstSites->setResizeMode(QListView::Adjust);
    lstSites->setItemDelegate(new WrappedLines(lstSites));
    lstSites->setSpacing(2);  // so a wrapped line does not read as the next site
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblStatus);
    column->addWidget(lstSites, 1);
    column->addWidget(barProgress);
    column->addLayout(buttons);
    resize(480, 360);
    connect(cmdCancel, &QPushButton::clicked, this, &GetSiteIcons::reject);
    Start();
}

// Cancel, Esc and the close button first stop the fetch; the icons done by then still arrive.
void GetSiteIcons::reject() {
    if (finished_) QDialog::reject();
    else fetch_.Cancel();
}

void GetSiteIcons::Start() {
    QString why;
    if (!fetch_.Load(why)) {
        lblStatus->setText("Site icons cannot be fetched: the network part of the program could not be loaded.\n\n" +
                           why);
        finished_ = true;
        cmdCancel->setText("Close");
        return;
    }
    sites_ = fetch_->SitesWithoutIcons(state_.Document);
    barProgress->setRange(0, static_cast<int>(sites_.size()));
    barProgress->setValue(0);
    for (const IconSite& site : sites_) lstSites->addItem(ToQt(site.site) + ": waiting");
    lblStatus->setText(sites_.empty() ? QString("Every site of the portal already has its icon.")
                                      : "Fetching the icons of " + QString::number(sites_.size()) +
                                            " sites from the sites themselves…");
    fetch_.Run([this](SiteIconJob& job) {
        IconMap fetched;
        job.Run(sites_, fetched,
                [this](const SiteIconResult& result) { fetch_.Post([this, result] { SiteEnded(result); }); });
        fetch_.Post([this, fetched] { FetchEnded(fetched); });
    });
}

void GetSiteIcons::SiteEnded(const SiteIconResult& result) {
    for (std::size_t i = 0; i < sites_.size(); ++i) {
        if (sites_[i].site != result.site) continue;
        QListWidgetItem* line = lstSites->item(static_cast<int>(i));
        line->setText(ToQt(result.site + ": " + OutcomeText(result)));
        line->setToolTip(line->text());
    }
    barProgress->setValue(barProgress->value() + 1);
}

// Only whole icons arrive here, so a cancelled fetch leaves the portal with every icon that was
// done before it and nothing of the rest.
void GetSiteIcons::FetchEnded(const IconMap& fetched) {
    fetch_.Stop();
    for (const auto& [site, png] : fetched) state_.Document.Icons[site] = png;
    if (!fetched.empty()) state_.Document.PortalChanged = true;
    lblStatus->setText(QString::number(fetched.size()) + " of " + QString::number(sites_.size()) +
                       " sites gave an icon.");
    finished_ = true;
    cmdCancel->setText("Close");
}

}  // namespace kiv
