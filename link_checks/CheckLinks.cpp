/*
 * A dialog that checks every link of the portal's document or of the library, one table row per
 * link. The constructor reads the link history, fills the table from working_, and then starts the
 * check. Each result is posted back with its row's index, passed through ApplyHistory and shown.
 * For the portal, the user can put a moved link's new address in place or remove a link from the
 * layout; these edits change only working_, which Save copies into the application state.
 * CheckEnded writes the history whether the dialog is saved or cancelled.
 */
#include "link_checks/CheckLinks.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <chrono>

#include "base/Notices.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "session/AppState.h"
#include "session/Platform.h"

namespace kiv {
namespace {

// Seconds since the epoch; this is the clock used when none is passed in, and its time goes to
// ApplyHistory.
int64_t SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

QString CountOf(int count, const char* what) { return QString::number(count) + " " + what; }

// Kept apart from Qt::UserRole, which holds each item's index into rows_, so that a row's rank and
// its index do not overwrite each other.
constexpr int RankRole = Qt::UserRole + 1;

// The worst first: dead, failed once, failed, moved, behind a login, not checked, OK.
int RankOf(const LinkResult& result) {
    // The order of the tests matters: a dead link also has a failed state, but it ranks 0, not 2.
    if (result.dead) return 0;
    if (result.failedOnce) return 1;
    if (IsFailure(result.state)) return 2;
    switch (result.state) {
    case LinkState::Moved: return 3;
    case LinkState::NeedsLogin: return 4;
    case LinkState::NotChecked: return 5;
    default: return 6;
    }
}

// A state sorts by how bad it is, not by its text.
class StateItem : public QTableWidgetItem {
public:
    // An ascending sort puts rank 0 (dead) first; rows of equal rank compare as neither less nor
    // greater.
    bool operator<(const QTableWidgetItem& other) const override {
        return data(RankRole).toInt() < other.data(RankRole).toInt();
    }
};

}  // namespace

CheckLinks::CheckLinks(AppState& state, Notices& notices, Platform& platform, QWidget* parent, Source source,
                       Clock clock)
    : QDialog(parent),
      state_(state),
      notices_(notices),
      platform_(platform),
      source_(source),
      clock_(clock ? std::move(clock) : Clock(SystemClock)),
      working_(state.Document) {
    BuildControls();
    // The history is read before the checkbox shows its choice and before the check starts,
    // because LinkEnded applies it to every result.
    ReadLinkHistoryFile(history_, HistoryPath(), notices_);
    chkMark->setChecked(history_.MarkOnPage);  // before it is connected: showing the choice does not write it
    ConnectControls();
    FillTable();
    // With nothing selected yet, this disables the buttons that act on a row.
    SelectionChanged();
    // Started last, since the results index rows_, which FillTable sizes.
    StartCheck();
}

void CheckLinks::BuildControls() {
    lblStatus = new QLabel(this);
    tblLinks = new QTableWidget(0, ColumnCount, this);
    barProgress = new QProgressBar(this);
    chkMark = new QCheckBox("&Mark dead links on the page", this);
    cmdStop = new QPushButton("S&top Check", this);
    cmdOpen = new QPushButton("Open In &Browser", this);
    cmdUseNew = new QPushButton("Use &New Address", this);
    cmdRemove = new QPushButton("&Remove From Layout", this);
    const StandardButtons standard = MakeStandardButtons(*this, platform_, help::CheckLinks, [this] { Save(); });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    lblStatus->setWordWrap(true);
    tblLinks->setHorizontalHeaderLabels({"Link", "Address", "State", "History", "New address"});
    tblLinks->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblLinks->setSelectionMode(QAbstractItemView::SingleSelection);
    tblLinks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblLinks->verticalHeader()->hide();
    tblLinks->setWordWrap(false);
    tblLinks->horizontalHeader()->setStretchLastSection(true);
    tblLinks->setAccessibleName("Links and their states");
    barProgress->setAccessibleName("Links checked");
    chkMark->setToolTip(
        "Strikes dead links through on the page the next time it is saved, with a note for screen readers");

    auto* buttons = ButtonColumn({cmdOpen, cmdUseNew, cmdRemove, cmdStop, cmdSave, cmdCancel, standard.Help});
    // A stretch after the first four buttons keeps Save, Cancel and Help at the bottom of the
    // column.
    buttons->insertStretch(4);
    auto* left = new QVBoxLayout;
    left->addWidget(lblStatus);
    left->addWidget(tblLinks, 1);
    left->addWidget(barProgress);
    left->addWidget(chkMark);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(buttons);
    SetUpSizableDialog(*this, source_ == Source::Portal ? "Check Links" : "Check Library Links");
    resize(940, 500);

    // Only the portal's links can change here: the library is never saved.
    for (QPushButton* edit : {cmdUseNew, cmdRemove}) edit->setVisible(source_ == Source::Portal);
}

void CheckLinks::ConnectControls() {
    // Stop only asks the job to cancel; the dialog counts as finished only once CheckEnded runs.
    connect(cmdStop, &QPushButton::clicked, this, [this] { check_.Cancel(); });
    connect(cmdOpen, &QPushButton::clicked, this, &CheckLinks::OpenInBrowser);
    connect(cmdUseNew, &QPushButton::clicked, this, &CheckLinks::UseNewAddress);
    connect(cmdRemove, &QPushButton::clicked, this, &CheckLinks::RemoveFromLayout);
    connect(tblLinks, &QTableWidget::itemSelectionChanged, this, &CheckLinks::SelectionChanged);
    connect(tblLinks, &QTableWidget::itemActivated, this, &CheckLinks::OpenInBrowser);
    // A choice of the user's, not of the portal: kept with the history at once.
    connect(chkMark, &QCheckBox::toggled, this, [this](bool on) {
        history_.MarkOnPage = on;
        WriteLinkHistoryFile(history_, HistoryPath(), notices_);
    });
}

// A plain string join, so no separator is added between the folder and the name.
std::string CheckLinks::HistoryPath() const { return state_.DataFolder + LinkHistoryName; }

// Sorting moves table rows but not rows_, so the row is looked up through the row's own item.
int CheckLinks::RowOf(std::size_t index) const { return rows_.at(index).items[LinkColumn]->row(); }

void CheckLinks::FillTable() {
    const std::vector<LinkToCheck> links =
        source_ == Source::Portal ? LinksOfPortal(working_) : LinksOfLibrary(state_.Library);
    // Sorting is off while filling, because with it on Qt re-sorts as items are set and later
    // items would land in the wrong rows.
    tblLinks->setSortingEnabled(false);
    tblLinks->setRowCount(static_cast<int>(links.size()));
    rows_.resize(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
        Row& row = rows_[i];
        row.link = links[i];
        row.result.url = links[i].Url;
        for (int column = 0; column < ColumnCount; ++column) {
            row.items[column] = column == StateColumn ? new StateItem : new QTableWidgetItem;
            // Every column's item holds the index into rows_, so SelectedRow finds the entry
            // whichever item is selected and however the table is sorted.
            row.items[column]->setData(Qt::UserRole, static_cast<qulonglong>(i));
            tblLinks->setItem(static_cast<int>(i), column, row.items[column]);
        }
        ShowRow(row);
        // This replaces the text that ShowRow gave the unchecked result until LinkEnded shows the
        // real state.
        row.items[StateColumn]->setText("waiting");
    }
    tblLinks->resizeColumnToContents(LinkColumn);
    tblLinks->setColumnWidth(AddressColumn, 240);
    tblLinks->setColumnWidth(StateColumn, 150);
    tblLinks->setColumnWidth(HistoryColumn, 90);
    // Sortable by any column's heading, but first in the order of the portal.
    tblLinks->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tblLinks->setSortingEnabled(true);
}

void CheckLinks::ShowRow(const Row& row) {
    const LinkResult& result = row.result;
    QString link = ToQt(row.link.Description);
    if (row.removed) link += " (removed from the layout)";
    else if (source_ == Source::Portal && !row.link.InLayout) link += " (not in the layout)";
    row.items[LinkColumn]->setText(link);
    row.items[LinkColumn]->setToolTip(link);
    row.items[AddressColumn]->setText(ToQt(row.link.Url));
    row.items[AddressColumn]->setToolTip(ToQt(row.link.Url));
    row.items[StateColumn]->setText(ToQt(StateText(result)));
    row.items[StateColumn]->setToolTip(ToQt(result.why));
    row.items[StateColumn]->setData(RankRole, RankOf(result));
    row.items[HistoryColumn]->setText(ToQt(VerdictText(result)));
    // A moved link whose address is already its new one, as after UseNewAddress, shows "(in use)"
    // and not the address again.
    const bool used = result.state == LinkState::Moved && !result.newUrl.empty() && row.link.Url == result.newUrl;
    // For example, a link that moved but has no new address shows "none: " followed by its reason.
    row.items[NewAddressColumn]->setText(used                               ? QString("(in use)")
                                         : !result.newUrl.empty()           ? ToQt(result.newUrl)
                                         : result.state == LinkState::Moved ? "none: " + ToQt(result.why)
                                                                            : QString());
    row.items[NewAddressColumn]->setToolTip(row.items[NewAddressColumn]->text());
}

void CheckLinks::StartCheck() {
    QString why;
    // Marked finished so that reject's call to CheckEnded returns at once and writes no history.
    if (!check_.Load(why)) {
        lblStatus->setText("Links cannot be checked: the network part of the program could not be loaded.\n\n" + why);
        finished_ = true;
        cmdStop->setEnabled(false);
        return;
    }
    barProgress->setRange(0, static_cast<int>(rows_.size()));
    barProgress->setValue(0);
    lblStatus->setText(rows_.empty() ? QString("There are no links to check.")
                                     : "Asking " + CountOf(static_cast<int>(rows_.size()), "links") +
                                           " whether they still answer…");
    std::vector<std::string> urls;
    for (const Row& row : rows_) urls.push_back(row.link.Url);
    // The addresses are captured by value, so the job keeps its own list in the order of rows_,
    // and each result's index matches its row.
    check_.Run([this, urls](LinkCheckJob& job) {
        job.Run(urls, [this](std::size_t index, const LinkResult& result) {
            check_.Post([this, index, result] { LinkEnded(index, result); });
        });
        check_.Post([this] { CheckEnded(); });
    });
}

void CheckLinks::LinkEnded(std::size_t index, LinkResult result) {
    // ApplyHistory takes a list, so the single result is wrapped in one and stamped with the time
    // from clock_.
    std::vector<LinkResult> one{std::move(result)};
    ApplyHistory(one, history_, clock_());
    Row& row = rows_.at(index);
    row.result = std::move(one[0]);
    ShowRow(row);
    barProgress->setValue(static_cast<int>(++ended_));
    // Refreshes the buttons when the row in hand is selected, since a new address can now enable
    // Use New Address.
    if (SelectedRow() == &row) SelectionChanged();
}

void CheckLinks::CheckEnded() {
    // CheckEnded can run both from the posted callback and from reject; only the first call counts
    // and writes the history.
    if (finished_) return;
    check_.Stop();
    finished_ = true;
    cmdStop->setEnabled(false);
    int ok = 0, moved = 0, failed = 0, dead = 0, notChecked = 0;
    for (const Row& row : rows_) {
        const LinkState state = row.result.state;
        // A link behind a login still answered, so it is counted with OK; dead links are counted
        // separately from the failed ones.
        ok += state == LinkState::Ok || state == LinkState::NeedsLogin;
        moved += state == LinkState::Moved;
        failed += IsFailure(state);
        dead += row.result.dead;
        notChecked += state == LinkState::NotChecked;
    }
    lblStatus->setText(CountOf(static_cast<int>(rows_.size()), "links") + ": " + CountOf(ok, "answered") + ", " +
                       CountOf(moved, "moved for good") + ", " + CountOf(failed, "failed") + " (" +
                       CountOf(dead, "dead") + "), " + CountOf(notChecked, "not checked") +
                       ". A link is dead once it failed twice at least a day apart.");
    WriteLinkHistoryFile(history_, HistoryPath(), notices_);
}

// Cancel, Esc and the close button stop the check and drop the changes; what was checked by
// then still counts in the history.
void CheckLinks::reject() {
    // Ends the check before closing, so the results gathered so far reach the history file.
    CheckEnded();
    QDialog::reject();
}

CheckLinks::Row* CheckLinks::SelectedRow() {
    const QList<QTableWidgetItem*> selected = tblLinks->selectedItems();
    if (selected.isEmpty()) return nullptr;
    // The table allows only one selected row, so the first selected item gives the row.
    return &rows_.at(selected.first()->data(Qt::UserRole).toULongLong());
}

void CheckLinks::SelectionChanged() {
    const Row* row = SelectedRow();
    cmdOpen->setEnabled(row != nullptr);
    // Enabled only when there is a new address that differs from the one in use.
    cmdUseNew->setEnabled(row && !row->result.newUrl.empty() && row->link.Url != row->result.newUrl);
    // A link can be removed only while it is in the layout, and only once.
    cmdRemove->setEnabled(row && row->link.InLayout && !row->removed);
}

void CheckLinks::OpenInBrowser() {
    const Row* row = SelectedRow();
    if (!row) return;
    const std::string program = platform_.FindBrowser();
    std::string error;
    if (program.empty()) notices_.ShowWarning("Could not find an application for " + row->link.Url);
    else if (!platform_.StartDetached(program, row->link.Url, error))
        notices_.ShowWarning("Could not run this command:\r\n\"" + program + "\" \"" + row->link.Url + "\"\r\n" +
                             error);
}

void CheckLinks::UseNewAddress() {
    Row* row = SelectedRow();
    if (!row || row->result.newUrl.empty()) return;
    // link.Index refers to working_.Links; the row's own address is updated too, so ShowRow then
    // shows "(in use)".
    working_.Links[row->link.Index].Url = row->result.newUrl;
    working_.PortalChanged = edited_ = true;
    row->link.Url = row->result.newUrl;
    ShowRow(*row);
    SelectionChanged();
}

void CheckLinks::RemoveFromLayout() {
    Row* row = SelectedRow();
    // When RemoveLinkFromLayout refuses, the row and edited_ stay as they were.
    if (!row || !RemoveLinkFromLayout(working_, row->link.Index)) return;
    row->removed = edited_ = true;
    ShowRow(*row);
    SelectionChanged();
}

void CheckLinks::Save() {
    // Without edits the document is left as it was, even though Save accepts the dialog.
    if (edited_) state_.Document = working_;
    accept();
}

}  // namespace kiv
