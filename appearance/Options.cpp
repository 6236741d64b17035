#include "appearance/Options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/HelpContext.h"
#include "appearance/AppearanceDialog.h"
#include "appearance/CheckValue.h"
#include "appearance/EnterMovesFocus.h"

namespace kiv {
namespace {

// Indexed by LinkStyle.
constexpr const char* kStyleCaptions[] = {
    "&Underline (standard)",
    "Underline, cursor changes &background",
    "&No underline, cursor changes background",
    "Cu&rsor shows underline",
};

}  // namespace

Options::Options(AppState& state, Notices&, Platform& platform, QWidget* parent)
    : QDialog(parent), state_(state) {
    Frame1 = new QGroupBox("Link Style", this);
    auto* styles = new QVBoxLayout(Frame1);
    Frame2 = new QGroupBox("Columns", this);
    auto* columns = new QVBoxLayout(Frame2);
    chkWidths = new QCheckBox("&Equal widths", Frame2);
    columns->addWidget(chkWidths);
    connect(chkWidths, &QCheckBox::toggled, this, [this] { DraftChanged(); });
    const StandardButtons standard = MakeStandardButtons(*this, platform, help::Options, [this] {
        Commit();
        accept();
    });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;

    for (int style = 0; style < int(optStyle.size()); ++style) {
        optStyle[style] = new QRadioButton(kStyleCaptions[style], Frame1);
        connect(optStyle[style], &QRadioButton::toggled, this, [this, style](bool checked) {
            if (checked) WorkingLinkStyle = int16_t(style);
            DraftChanged();
        });
        MakeEnterMoveFocus(optStyle[style], cmdSave);
        styles->addWidget(optStyle[style]);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(ButtonColumn({cmdSave, cmdCancel, cmdHelp}));
    SetUpFixedDialog(*this, "Options");

    const PortalDocument& doc = state_.Document;
    WorkingLinkStyle = doc.LinkStyle;
    if (doc.LinkStyle >= 0 && doc.LinkStyle < int(optStyle.size())) optStyle[doc.LinkStyle]->setChecked(true);
    SetCheckValue(*chkWidths, doc.EqualColumns);
}

void Options::ApplyDraft(PortalDocument& copy) const {
    copy.LinkStyle = WorkingLinkStyle;
    copy.EqualColumns = IsChecked(*chkWidths);
}

void Options::Commit() {
    PortalDocument& doc = state_.Document;
    if (WorkingLinkStyle != doc.LinkStyle) {
        doc.LinkStyle = WorkingLinkStyle;
        doc.PortalChanged = true;
    }
    const bool equalWidths = IsChecked(*chkWidths);
    if (equalWidths != doc.EqualColumns) {
        doc.EqualColumns = equalWidths;
        doc.PortalChanged = true;
    }
}

}  // namespace kiv
