#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/ModuleJobRunner.h"
#include "link_checks/LinkCheckJob.h"
#include "portal/LinkHistory.h"
#include "portal/PortalDocument.h"
#include "session/LinksToCheck.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kiv {

struct AppState;
class Notices;
class Platform;

// Check Links: asks every link of the portal (or of the library) whether it still answers, on a
// thread of its own, and shows each as it ends, with what the history of earlier checks makes
// of it. The portal's links can take their new address or leave the layout; those changes go to a
// working copy that OK puts into the portal and Cancel drops. The check comes from the module
// lumora-portal-net, loaded here.
class CheckLinks : public QDialog {
    Q_OBJECT
public:
    enum class Source { Portal, Library };
    // The clock, in seconds since 1970; tests set their own.
    using Clock = std::function<int64_t()>;

    CheckLinks(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr,
               Source source = Source::Portal, Clock clock = {});

    QLabel* lblStatus;
    QTableWidget* tblLinks;
    QProgressBar* barProgress;
    QCheckBox* chkMark;
    QPushButton* cmdStop;
    QPushButton* cmdOpen;
    QPushButton* cmdUseNew;
    QPushButton* cmdRemove;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    enum Column { LinkColumn, AddressColumn, StateColumn, HistoryColumn, NewAddressColumn, ColumnCount };

    // Whether the check is over, stopped or not, and its history written.
    bool Finished() const { return finished_; }
    // The row that shows link number `index` of links_ now, however the table is sorted.
    int RowOf(std::size_t index) const;

    void reject() override;

private:
    struct Row {
        LinkToCheck link;
        LinkResult result;
        bool removed = false;
        std::array<QTableWidgetItem*, ColumnCount> items{};
    };

    void BuildControls();
    void ConnectControls();
    void FillTable();
    void StartCheck();
    void LinkEnded(std::size_t index, LinkResult result);
    void CheckEnded();
    void ShowRow(const Row& row);
    Row* SelectedRow();
    void SelectionChanged();
    void OpenInBrowser();
    void UseNewAddress();
    void RemoveFromLayout();
    void Save();
    std::string HistoryPath() const;

    AppState& state_;
    Notices& notices_;
    Platform& platform_;
    Source source_;
    Clock clock_;
    PortalDocument working_;
    std::vector<Row> rows_;
    LinkHistory history_;
    std::size_t ended_ = 0;
    bool edited_ = false;
    bool finished_ = false;
    ModuleJobRunner<LinkCheckJob> check_{this, MakeLinkCheckJobSymbol};  // last: its thread stops first
};

}  // namespace kiv
