#pragma once

#include <QDialog>
#include <array>

#include "appearance/EditedColors.h"
#include "appearance/PageMiniature.h"
#include "base/Notices.h"
#include "gui/PageDraft.h"
#include "session/AppState.h"
#include "session/Platform.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kiv {

// Custom Colors: adjusts one colour at a time, channel by channel along the six-step grid.
// The object is chosen by an option button or by clicking its part of the miniature; the
// colours reach the document on OK.
class CustClr : public QDialog, public PageDraft {
    Q_OBJECT
public:
    CustClr(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);
    CustClr(AppState& state, Notices& notices, Platform& platform, EditedColors target, QWidget* parent = nullptr);

    void ApplyDraft(PortalDocument& copy) const override { target_.ShowIn(copy, WorkingColors); }

    std::array<Color, ColorSlotCount> WorkingColors{};
    Color CurrentColor;

    PageMiniature* picPage;
    QLabel* Label4;
    QGroupBox* Frame2;
    std::array<QRadioButton*, ColorSlotCount> optWhat{};
    QGroupBox* Frame1;
    QPushButton* cmdMoreRed;
    QPushButton* cmdMoreGreen;
    QPushButton* cmdMoreBlue;
    QFrame* picRed;
    QFrame* picGreen;
    QFrame* picBlue;
    QFrame* picRGB;
    QLabel* lblHexRed;
    QLabel* lblHexGreen;
    QLabel* lblHexBlue;
    QPushButton* cmdLessRed;
    QPushButton* cmdLessGreen;
    QPushButton* cmdLessBlue;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    enum Channel { Red, Green, Blue };
    QWidget* MakeFrame1();
    void ChooseObject(int slot);
    void MiniatureClicked(MiniaturePart part);
    void Press(Channel channel, bool more);  // a More (true) or Less button
    void PaintSlot(int slot);

    AppState& state_;
    Notices& notices_;
    EditedColors target_;
    std::array<QPushButton*, 3> moreButtons_{};
    std::array<QPushButton*, 3> lessButtons_{};
};

}  // namespace kiv
