#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "base/Notices.h"
#include "gui/PageDraft.h"
#include "session/AppState.h"
#include "session/Platform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kiv {

// Options: the link style of the page, whether its columns get equal widths, and the modern
// page with its language and its colour scheme for dark mode.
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
    QGroupBox* Frame3;
    QCheckBox* chkModern;
    QLabel* lblLanguage;
    QLineEdit* txtLanguage;
    QCheckBox* chkDark;
    QPushButton* cmdDark;

    // The dark mode scheme as Dark Mode Colors left it; it reaches the portal on OK while
    // chkDark is ticked.
    std::array<Color, ColorSlotCount> WorkingDarkColors{};
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    QGroupBox* MakeFrame3();
    void EnableModernControls();
    void EditDarkColors();
    bool Commit();  // false when the language is not a language tag; the dialog stays open

    AppState& state_;
    Notices& notices_;
    Platform& platform_;
};

}  // namespace kiv
