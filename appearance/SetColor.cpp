#include "appearance/SetColor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "appearance/CustClr.h"
#include "appearance/PageMiniature.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"

namespace kiv {
namespace {

// The scheme buttons as they stand in the frame, row by row, by their Command number.
constexpr int SchemeGrid[3][3] = {{4, 7, 9}, {5, 1, 3}, {8, 2, 6}};

}  // namespace

SetColor::SetColor(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : SetColor(state, notices, platform, EditedColors{state.Document.Colors}, parent) {}

SetColor::SetColor(AppState& state, Notices& notices, Platform& platform, EditedColors target, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices), platform_(platform), target_(target) {
    picPage = new PageMiniature(PageMiniature::Kind::Colors, this);

    auto* schemes = new QGroupBox("Suggested Color Schemes", this);
    auto* grid = new QGridLayout(schemes);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const ColorScheme& scheme = ColorSchemes()[SchemeGrid[row][column] - 1];
            auto* button = new QPushButton(scheme.Caption, schemes);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, &scheme] {
                ApplyScheme(scheme);
                cmdSave->setFocus();  // a scheme chosen, Enter confirms it
            });
            Command[scheme.Number - 1] = button;
            grid->addWidget(button, row, column);
        }
    }
    Label1 = new QLabel(
        "Click a button above to select a complete color scheme for your Web portal.  "
        "To change individual colors, click the Customize button.",
        this);
    Label1->setWordWrap(true);

    const StandardButtons standard = MakeStandardButtons(*this, platform, help::SetColor, [this] {
        target_.Commit(WorkingColors, state_.Document);
        accept();
    });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;
    cmdCustom = new QPushButton("C&ustomize", this);
    connect(cmdCustom, &QPushButton::clicked, this, &SetColor::Customize);

    auto* middle = new QVBoxLayout;
    middle->addWidget(schemes);
    middle->addWidget(Label1);
    middle->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picPage, 0, Qt::AlignTop);
    layout->addLayout(middle);
    layout->addLayout(ButtonColumn({cmdSave, cmdCancel, cmdHelp, cmdCustom}));
    SetUpFixedDialog(*this, target_.DarkMode ? "Color Schemes for Dark Mode" : "Color Schemes");
    Command[SchemeGrid[0][0] - 1]->setFocus();
    Label1->setFixedWidth(schemes->sizeHint().width());

    WorkingColors = target_.Colors;
    for (int slot = 0; slot < ColorSlotCount; ++slot) {
        CurrentColor = WorkingColors[slot];
        PaintSlot(slot);
    }
}

void SetColor::PaintSlot(int slot) {
    WorkingColors[slot] = CurrentColor;
    picPage->PaintColorSlot(slot, ScreenColor(CurrentColor));
    DraftChanged();
}

void SetColor::ApplyScheme(const ColorScheme& scheme) {
    for (const int slot : SchemePaintOrder) {
        CurrentColor = SchemeColor(scheme, slot);
        PaintSlot(slot);
    }
}

// Custom Colors starts from the colours shown here, so they are written before it opens.
void SetColor::Customize() {
    target_.Commit(WorkingColors, state_.Document);
    accept();
    CustClr custom(state_, notices_, platform_, target_, parentWidget());
    custom.exec();
}

}  // namespace kiv
