/*
 * Edits the title, label, link and footer fonts in a working copy that reaches the document only
 * on OK. Step 1 chooses a slot, by option button or by clicking its text in the miniature, and
 * stores it in the shared state's SelectedSlot, which every face, size and style handler writes
 * through. Step 2 lists faces and sizes; each choice updates the working font, the sample and the
 * miniature and calls DraftChanged. Custom Font opens OptFonts, after which the face list and
 * miniature are rebuilt from the document's custom face.
 */
#include "appearance/QuickFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "appearance/FontFaces.h"
#include "appearance/OptFonts.h"
#include "appearance/StepsLayout.h"
#include "gui/CheckValue.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "gui/WindowKeys.h"
#include "portal/FontTables.h"

namespace kiv {
namespace {

struct FontText {
    const char* Caption;  // of its option button
    const char* Word;     // after "Step 2.  Change font of "
    MiniaturePart Part;   // clicking it in the miniature chooses the text
};

// Indexed by FontSlot.
constexpr std::array<FontText, FontSlotCount> FontTexts{{
    {"&Page Title", "Page Title", MiniaturePart::Title},
    {"&Label", "Label Text", MiniaturePart::Label},
    {"Lin&k", "Link Text", MiniaturePart::Link},
    {"&Footer", "Footer Text", MiniaturePart::Footer},
}};

}  // namespace

QuickFonts::QuickFonts(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices), platform_(platform) {
    picPage = new PageMiniature(PageMiniature::Kind::Fonts, this);
    connect(picPage, &PageMiniature::PartClicked, this, &QuickFonts::MiniatureClicked);
    Label4 = new QLabel(
        "First choose the text you want to change."
        "  You can either click on the diagram or select one of the radio buttons."
        "  Then choose the font and size for that text.",
        this);

    Frame2 = new QGroupBox("Step 1.  Choose text to change", this);
    auto* texts = new QGridLayout(Frame2);
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        optWhat[slot] = new QRadioButton(FontTexts[slot].Caption, Frame2);
        connect(optWhat[slot], &QRadioButton::clicked, this, [this, slot] { ChooseText(slot); });
        // Row is slot modulo 2 and column slot divided by 2: Title and Label fill the first
        // column, Link and Footer the second.
        texts->addWidget(optWhat[slot], slot % 2, slot / 2);
    }

    const StandardButtons standard = MakeStandardButtons(*this, platform, help::QuickFonts, [this] {
        // Commit cannot refuse, so OK always closes.
        Commit();
        accept();
    });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;
    LayOutSteps(*this, picPage, Label4, Frame2, MakeFrame1(), ButtonColumn({cmdSave, cmdCancel, cmdHelp}));
    SetUpFixedDialog(*this, "Fonts");
    SetTabOrder({optWhat[0], optWhat[1], optWhat[2], optWhat[3], lstFace, lstSize, chkBold, chkItalic, cmdCustom,
                 cmdSave, cmdCancel, cmdHelp});

    // The miniature shows where each text stands in the page's colours; the colours are not
    // edited here.
    for (int slot = PageBackground; slot <= LinkText; ++slot)
        picPage->PaintColorSlot(slot, ScreenColor(state_.Document.Colors[slot]));
    // Working copy of all slots; the document's fonts stay as they were until Commit.
    WorkingFonts = state_.Document.Fonts;
    for (int slot = 0; slot < FontSlotCount; ++slot) ShowMiniatureFace(slot);
    FillFaceList();
    for (const SizeEntry& entry : SizeEntries()) lstSize->addItem(entry.Text);
    // Must follow filling both lists, since ChooseText selects rows in them and reads the chosen
    // entries.
    ChooseText(TitleFont);
    optWhat[TitleFont]->setFocus();
}

QWidget* QuickFonts::MakeFrame1() {
    Frame1 = new QGroupBox(this);
    lstFace = new QListWidget(Frame1);
    lstSize = new QListWidget(Frame1);
    chkBold = new QCheckBox("&Bold", Frame1);
    chkItalic = new QCheckBox("&Italic", Frame1);
    lblSample = new QLabel(Frame1);
    cmdCustom = new QPushButton("C&ustom Font...", Frame1);
    cmdCustom->setAutoDefault(false);

    lstFace->setFixedSize(180, 116);
    lstSize->setFixedSize(120, 116);
    QFont sampleFont("Verdana");
    sampleFont.setPointSizeF(15.75);
    lblSample->setFont(sampleFont);
    lblSample->setFrameShape(QFrame::Box);
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setFixedSize(306, 48);

    // Row -1 means no current item and is ignored.
    connect(lstFace, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) FaceSelected(row);
    });
    connect(lstSize, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) SizeSelected(row);
    });
    connect(chkBold, &QCheckBox::stateChanged, this, [this] {
        // Records the style for the selected slot, then reruns FaceSelected on the current row to
        // redraw the sample in the new style and report the draft change.
        WorkingFonts[state_.SelectedSlot].Bold = IsChecked(*chkBold);
        FaceSelected(lstFace->currentRow());
    });
    connect(chkItalic, &QCheckBox::stateChanged, this, [this] {
        WorkingFonts[state_.SelectedSlot].Italic = IsChecked(*chkItalic);
        FaceSelected(lstFace->currentRow());
    });
    connect(cmdCustom, &QPushButton::clicked, this, &QuickFonts::OpenCustomFont);

    auto* styles = new QHBoxLayout;
    styles->addWidget(chkBold);
    styles->addWidget(chkItalic);
    styles->addStretch();
    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lstFace, 0, 0);
    grid->addWidget(lstSize, 0, 1, Qt::AlignLeft);
    grid->addLayout(styles, 1, 0);
    grid->addWidget(lblSample, 2, 0, 1, 2);
    grid->addWidget(cmdCustom, 3, 0, 1, 2, Qt::AlignCenter);
    return Frame1;
}

void QuickFonts::FillFaceList() {
    // Signals are blocked so clearing and refilling do not write a face into the selected slot.
    const QSignalBlocker blocker(lstFace);
    lstFace->clear();
    for (int position = 0; position < FaceEntryCount; ++position)
        lstFace->addItem(ToQt(FaceEntryText(position, state_.Document.CustomFont)));
}

void QuickFonts::ChooseText(int slot) {
    // Checking here matters when called from the miniature or the constructor rather than from the
    // button itself.
    optWhat[slot]->setChecked(true);
    // Every later face, size and style handler writes to this slot.
    state_.SelectedSlot = int16_t(slot);
    Frame1->setTitle(QString("Step 2.  Change font of ") + FontTexts[slot].Word);
    ShowFontSlot(slot);
}

void QuickFonts::MiniatureClicked(MiniaturePart part) {
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        if (FontTexts[slot].Part == part) {
            ChooseText(slot);
            return;
        }
    }
    // A click on an area or on a text that is no font slot beeps and keeps the current choice.
    QApplication::beep();
}

// Shows the slot in the lists and boxes, and runs the lists' steps as a user's choice would, so
// the slot's working font becomes exactly what is shown (a size of 11 becomes 12, an unknown
// face becomes TIMES). The boxes are set first, so the sample is drawn once, in the slot's style.
void QuickFonts::ShowFontSlot(int slot) {
    const Font shown = WorkingFonts[slot];
    const int face = FacePositionOf(shown.Face);
    const int size = SizePositionOf(shown.Size);
    {
        const QSignalBlocker faceBlocker(lstFace);
        const QSignalBlocker sizeBlocker(lstSize);
        const QSignalBlocker boldBlocker(chkBold);
        const QSignalBlocker italicBlocker(chkItalic);
        SetCheckValue(*chkBold, shown.Bold);
        SetCheckValue(*chkItalic, shown.Italic);
        lstFace->setCurrentRow(face);
        lstSize->setCurrentRow(size);
    }
    // Called directly because the blocked lists did not signal; this writes the listed face and
    // size back into the working font.
    FaceSelected(face);
    SizeSelected(size);
}

void QuickFonts::FaceSelected(int position) {
    WorkingFonts[state_.SelectedSlot].Face = FaceCodeAt(position);
    ShowSample(ToQt(FaceNameAt(position, state_.Document.CustomFont)));
    ShowMiniatureFace(state_.SelectedSlot);
    DraftChanged();
}

void QuickFonts::SizeSelected(int position) {
    WorkingFonts[state_.SelectedSlot].Size = SizeEntries()[position].Size;
    DraftChanged();
}

void QuickFonts::ShowSample(const QString& name) {
    QFont font = lblSample->font();
    // An unknown face warns and keeps the label's previous family, with no fallback face.
    if (CanSetFace(name)) font.setFamily(name);
    else notices_.ShowWarning("Invalid font: " + FromQt(name));
    font.setBold(IsChecked(*chkBold));
    font.setItalic(IsChecked(*chkItalic));
    lblSample->setFont(font);
    lblSample->setText(name);
}

void QuickFonts::ShowMiniatureFace(int slot) {
    // Maps the stored face code to its list position and then to a family name, passing the custom
    // face for that lookup.
    const int position = FacePositionOf(WorkingFonts[slot].Face);
    picPage->SetFace(FontTexts[slot].Part, ToQt(FaceNameAt(position, state_.Document.CustomFont)));
}

void QuickFonts::OpenCustomFont() {
    // OptFonts writes the custom face into the document on its own OK, even if this dialog is
    // cancelled afterwards.
    OptFonts custom(state_, notices_, platform_, this);
    custom.exec();
    FillFaceList();
    for (int slot = 0; slot < FontSlotCount; ++slot) ShowMiniatureFace(slot);
    // Re-shows the selected slot so its working face is read again from the rebuilt list.
    ShowFontSlot(state_.SelectedSlot);
}

void QuickFonts::Commit() {
    PortalDocument& doc = state_.Document;
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        // Only slots that differ are copied, so OK with no edits leaves PortalChanged as it was.
        if (WorkingFonts[slot] == doc.Fonts[slot]) continue;
        doc.Fonts[slot] = WorkingFonts[slot];
        doc.PortalChanged = true;
    }
}

}  // namespace kiv
