#include "appearance/SetColor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "appearance/CustClr.h"
#include "appearance/PageMiniature.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "html/Palette.h"

namespace kiv {
namespace {

// The scheme buttons as they stand in the frame, row by row, by their Command number.
constexpr int SchemeGrid[3][3] = {{4, 7, 9}, {5, 1, 3}, {8, 2, 6}};

// A scheme for dark mode must be dark where the text stands: on the page and on the tables,
// white must read better than black (Red's bright tables carry black labels, so it is light).
bool IsDark(const ColorScheme& scheme) {
    const Color white{255, 255, 255}, black{0, 0, 0};
    return std::ranges::all_of(std::array{PageBackground, TableBackground}, [&](int slot) {
        const Color background = SchemeColor(scheme, slot);
        return ContrastRatio(white, background) > ContrastRatio(black, background);
    });
}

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
            button->setEnabled(!target_.DarkMode || IsDark(scheme));
            Command[scheme.Number - 1] = button;
            grid->addWidget(button, row, column);
        }
    }
    const char* choose = target_.DarkMode
                             ? "Click a button above to select a dark color scheme for browsers in dark "
                               "mode; the light schemes are not offered here.  "
                             : "Click a button above to select a complete color scheme for your Web portal.  ";
    Label1 = new QLabel(QString(choose) + "To change individual colors, click the Customize button.", this);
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
    FirstOffered()->setFocus();
    Label1->setFixedWidth(schemes->sizeHint().width());

    WorkingColors = target_.Colors;
    for (int slot = 0; slot < ColorSlotCount; ++slot) {
        CurrentColor = WorkingColors[slot];
        PaintSlot(slot);
    }
}

// The first scheme button that can be clicked, row by row.
QPushButton* SetColor::FirstOffered() const {
    for (const auto& row : SchemeGrid) {
        for (const int number : row) {
            if (Command[number - 1]->isEnabled()) return Command[number - 1];
        }
    }
    return cmdSave;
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
