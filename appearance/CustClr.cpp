/*
 * Lets the user change the page colours one object at a time, keeping a working copy in
 * WorkingColors. ChooseObject loads one slot into CurrentColor, and each More or Less press steps
 * one channel of CurrentColor. PaintSlot then writes CurrentColor back to its slot, repaints the
 * swatches, hex labels and miniature, and calls DraftChanged so that ApplyDraft can show the
 * unsaved colours. Only OK passes WorkingColors to target_.Commit.
 */
#include "appearance/CustClr.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "appearance/StepsLayout.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "gui/WindowKeys.h"
#include "portal/ColorGrid.h"

namespace kiv {
namespace {

// Texts and miniature part of one colour object. Entries must follow ColorSlot order because the
// slot number indexes this table.
struct ColorObject {
    const char* Caption;  // of its option button
    const char* Word;     // after "Step 2.  Change color of "
    MiniaturePart Part;   // clicking it in the miniature chooses the object
};

// Indexed by ColorSlot.
constexpr std::array<ColorObject, ColorSlotCount> ColorObjects{{
    {"&Page Background", "Page Background", MiniaturePart::Page},
    {"&Title", "Title", MiniaturePart::Title},
    {"Table &Background", "Table Background", MiniaturePart::Table},
    {"&Label", "Labels", MiniaturePart::Label},
    {"Lin&k", "Links", MiniaturePart::Link},
    {"&Visited Link", "Visited Links", MiniaturePart::Visited},
    {"&Active Link", "Active Links", MiniaturePart::Active},
    // Alt+O is OK's: the hover colour takes the R.
    {"Hove&r Over Link", "Hover Over Links", MiniaturePart::Hover},
}};

// Indexed by Channel and used for the off-grid warning.
constexpr const char* ChannelNames[] = {"Red", "Green", "Blue"};

// Returns a reference so Press can step the channel in place: 0 is red, 1 is green and any other
// value is blue.
int16_t& ChannelOf(Color& color, int channel) {
    return channel == 0 ? color.Red : channel == 1 ? color.Green : color.Blue;
}

// Without auto-fill the palette colour set by PaintSwatch would not be painted.
QFrame* MakeSwatch(QWidget* parent) {
    auto* swatch = new QFrame(parent);
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(44, 32);
    swatch->setAutoFillBackground(true);
    return swatch;
}

void PaintSwatch(QFrame* swatch, const QColor& color) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
}

// Black on cyan, the same width as the swatches so each label sits centred under its channel's
// swatch.
QLabel* MakeHexLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(44, 20);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::cyan);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

}  // namespace

// Edits the document's own colours.
CustClr::CustClr(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : CustClr(state, notices, platform, EditedColors{state.Document.Colors}, parent) {}

CustClr::CustClr(AppState& state, Notices& notices, Platform& platform, EditedColors target, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices), target_(target) {
    picPage = new PageMiniature(PageMiniature::Kind::Colors, this);
    connect(picPage, &PageMiniature::PartClicked, this, &CustClr::MiniatureClicked);
    Label4 = new QLabel(
        "First choose the object you want to change."
        "  You can either click on the diagram or select one of the radio buttons."
        "  Then adjust the color of that object with the More and Less buttons.",
        this);

    Frame2 = new QGroupBox("Step 1.  Choose object to change", this);
    auto* objects = new QGridLayout(Frame2);
    for (int slot = 0; slot < ColorSlotCount; ++slot) {
        optWhat[slot] = new QRadioButton(ColorObjects[slot].Caption, Frame2);
        connect(optWhat[slot], &QRadioButton::clicked, this, [this, slot] { ChooseObject(slot); });
        // Eight slots fill two columns of four; slot 5, for example, goes to row 1 of column 1.
        objects->addWidget(optWhat[slot], slot % 4, slot / 4);
    }

    const StandardButtons standard = MakeStandardButtons(*this, platform, help::CustClr, [this] {
        // Only here do the working colours reach the document.
        target_.Commit(WorkingColors, state_.Document);
        accept();
    });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;
    LayOutSteps(*this, picPage, Label4, Frame2, MakeFrame1(), ButtonColumn({cmdSave, cmdCancel, cmdHelp}));
    SetUpFixedDialog(*this, target_.DarkMode ? "Custom Colors for Dark Mode" : "Custom Colors");
    // Tab moves through the object options, then the More buttons, the Less buttons and the
    // standard buttons.
    SetTabOrder({optWhat[0], optWhat[1], optWhat[2], optWhat[3], optWhat[4], optWhat[5], optWhat[6], optWhat[7],
                 cmdMoreRed, cmdMoreGreen, cmdMoreBlue, cmdLessRed, cmdLessGreen, cmdLessBlue, cmdSave, cmdCancel,
                 cmdHelp});

    // Each slot is loaded into CurrentColor so that PaintSlot writes the same colour back and
    // paints that slot's part of the miniature.
    WorkingColors = target_.Colors;
    for (int slot = 0; slot < ColorSlotCount; ++slot) {
        CurrentColor = WorkingColors[slot];
        PaintSlot(slot);
    }
    const int selected = state_.SelectedSlot;
    ChooseObject(selected >= 0 && selected < ColorSlotCount ? selected : 0);
    // ChooseObject stored the clamped slot in state_.SelectedSlot, so this index is within
    // optWhat.
    optWhat[state_.SelectedSlot]->setFocus();
}

QWidget* CustClr::MakeFrame1() {
    Frame1 = new QGroupBox(this);
    cmdMoreRed = new QPushButton("More Red", Frame1);
    cmdMoreGreen = new QPushButton("More Green", Frame1);
    cmdMoreBlue = new QPushButton("More Blue", Frame1);
    cmdLessRed = new QPushButton("Less Red", Frame1);
    cmdLessGreen = new QPushButton("Less Green", Frame1);
    cmdLessBlue = new QPushButton("Less Blue", Frame1);
    // Indexed by Channel, so Press and the layout loop reach a channel's buttons by its number.
    moreButtons_ = {cmdMoreRed, cmdMoreGreen, cmdMoreBlue};
    lessButtons_ = {cmdLessRed, cmdLessGreen, cmdLessBlue};
    picRed = MakeSwatch(Frame1);
    picGreen = MakeSwatch(Frame1);
    picBlue = MakeSwatch(Frame1);
    picRGB = MakeSwatch(Frame1);
    lblHexRed = MakeHexLabel(Frame1);
    lblHexGreen = MakeHexLabel(Frame1);
    lblHexBlue = MakeHexLabel(Frame1);

    // Columns: red, "+", green, "+", blue, "=", the mixed colour.
    auto* grid = new QGridLayout(Frame1);
    // Grid columns 0, 2 and 4 hold red, green and blue, with "+" or "=" in the odd columns between
    // them and the mix in column 6. Rows run More, swatch, hex label, Less.
    const std::array<QFrame*, 3> swatches{picRed, picGreen, picBlue};
    const std::array<QLabel*, 3> hexLabels{lblHexRed, lblHexGreen, lblHexBlue};
    for (int channel = Red; channel <= Blue; ++channel) {
        const int column = 2 * channel;
        // A focused More or Less button therefore does not become the dialog's default button.
        moreButtons_[channel]->setAutoDefault(false);
        lessButtons_[channel]->setAutoDefault(false);
        connect(moreButtons_[channel], &QPushButton::clicked, this, [this, channel] { Press(Channel(channel), true); });
        connect(lessButtons_[channel], &QPushButton::clicked, this,
                [this, channel] { Press(Channel(channel), false); });
        grid->addWidget(moreButtons_[channel], 0, column);
        grid->addWidget(swatches[channel], 1, column, Qt::AlignCenter);
        grid->addWidget(hexLabels[channel], 2, column, Qt::AlignCenter);
        grid->addWidget(lessButtons_[channel], 3, column);
        grid->addWidget(new QLabel(channel == Blue ? "=" : "+", Frame1), 1, column + 1, Qt::AlignCenter);
    }
    grid->addWidget(picRGB, 1, 6, Qt::AlignCenter);
    return Frame1;
}

// All six buttons are enabled again because any disabled one was at a bound of the previous
// object's colour.
void CustClr::ChooseObject(int slot) {
    optWhat[slot]->setChecked(true);
    state_.SelectedSlot = int16_t(slot);
    CurrentColor = WorkingColors[slot];
    PaintSlot(slot);
    for (int channel = Red; channel <= Blue; ++channel) {
        moreButtons_[channel]->setEnabled(true);
        lessButtons_[channel]->setEnabled(true);
    }
}

// Each slot whose part matches is chosen. A click on a part no slot has changes nothing.
void CustClr::MiniatureClicked(MiniaturePart part) {
    for (int slot = 0; slot < ColorSlotCount; ++slot)
        if (ColorObjects[slot].Part == part) ChooseObject(slot);
}

// A button is disabled only when pressed at its bound; the press that reaches the bound
// leaves it enabled.
void CustClr::Press(Channel channel, bool more) {
    QPushButton* pressed = more ? moreButtons_[channel] : lessButtons_[channel];
    QPushButton* opposite = more ? lessButtons_[channel] : moreButtons_[channel];
    // A step in one direction moves the channel off the opposite bound.
    opposite->setEnabled(true);
    int16_t& value = ChannelOf(CurrentColor, channel);
    const ChannelStep step = more ? MoreOf(value) : LessOf(value);
    if (step.Move == GridMove::AtBound) pressed->setEnabled(false);
    // The warning shows the channel and its value before the step, and the step's value then
    // replaces it.
    if (step.Move == GridMove::OffGrid)
        notices_.ShowWarning(std::string(ChannelNames[channel]) + "=" + std::to_string(value));
    value = step.Value;
    // state_.SelectedSlot is the slot ChooseObject loaded into CurrentColor.
    PaintSlot(state_.SelectedSlot);
}

void CustClr::PaintSlot(int slot) {
    // Each channel swatch shows that channel alone; a colour with Red 51 paints picRed as {51, 0,
    // 0}.
    PaintSwatch(picRed, ScreenColor({CurrentColor.Red, 0, 0}));
    PaintSwatch(picGreen, ScreenColor({0, CurrentColor.Green, 0}));
    PaintSwatch(picBlue, ScreenColor({0, 0, CurrentColor.Blue}));
    lblHexRed->setText(ToQt(HexText(CurrentColor.Red)));
    lblHexGreen->setText(ToQt(HexText(CurrentColor.Green)));
    lblHexBlue->setText(ToQt(HexText(CurrentColor.Blue)));
    PaintSwatch(picRGB, ScreenColor(CurrentColor));

    // Storing CurrentColor keeps WorkingColors and ApplyDraft in step with every press.
    WorkingColors[slot] = CurrentColor;
    picPage->PaintColorSlot(slot, ScreenColor(CurrentColor));
    DraftChanged();
    Frame1->setTitle(QString("Step 2.  Change color of ") + ColorObjects[slot].Word);
}

}  // namespace kiv
