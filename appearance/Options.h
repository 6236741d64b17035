#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "app/AppState.h"
#include "app/PageDraft.h"
#include "base/Notices.h"
#include "app/Platform.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kiv {

// Options: the link style of the page and whether its columns get equal widths.
class Options : public QDialog, public PageDraft {
    Q_OBJECT
public:
    Options(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    void ApplyDraft(PortalDocument& copy) const override;

    // The style of the option button chosen last. A style outside 0..3 read from a file shows
    // no option button and stays as it is until one is chosen.
    int16_t WorkingLinkStyle = 0;

    QGroupBox* Frame1;
    std::array<QRadioButton*, 4> optStyle{};
    QGroupBox* Frame2;
    QCheckBox* chkWidths;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    void Commit();

    AppState& state_;
};

}  // namespace kiv
