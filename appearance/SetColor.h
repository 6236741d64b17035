#pragma once

#include <QDialog>
#include <array>

#include "appearance/EditedColors.h"
#include "base/Notices.h"
#include "gui/PageDraft.h"
#include "portal/ColorSchemes.h"
#include "session/AppState.h"
#include "session/Platform.h"

class QLabel;
class QPushButton;

namespace kiv {

class PageMiniature;

// Color Schemes: replaces all eight colours at once with one of the suggested schemes, shown on
// a miniature of the page first. OK writes them; Customize writes them and goes on to Custom
// Colors. For dark mode only the dark schemes can be clicked.
class SetColor : public QDialog, public PageDraft {
    Q_OBJECT
public:
    SetColor(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);
    SetColor(AppState& state, Notices& notices, Platform& platform, EditedColors target, QWidget* parent = nullptr);

    void ApplyDraft(PortalDocument& copy) const override { target_.ShowIn(copy, WorkingColors); }

    std::array<Color, ColorSlotCount> WorkingColors{};
    Color CurrentColor;

    PageMiniature* picPage;
    std::array<QPushButton*, ColorSchemeCount> Command{};  // Command[n - 1] is the button Command<n>
    QLabel* Label1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QPushButton* cmdCustom;

private:
    QPushButton* FirstOffered() const;
    void PaintSlot(int slot);
    void ApplyScheme(const ColorScheme& scheme);
    void Customize();

    AppState& state_;
    Notices& notices_;
    Platform& platform_;
    EditedColors target_;
};

}  // namespace kiv
