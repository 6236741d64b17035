/*
 * Edits the link style, equal columns, the modern page flag, the page language and an optional
 * dark mode colour scheme. Each control change calls DraftChanged, and ApplyDraft copies the
 * working state into a document copy, so a preview can show it before OK. OK runs Commit, which
 * refuses a language that is not a language tag, then applies the draft to the real document and
 * marks it changed only when a setting differs.
 */
#include "appearance/Options.h"

#include <tuple>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "appearance/SetColor.h"
#include "base/TextFile.h"
#include "gui/CheckValue.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "gui/WindowKeys.h"
#include "portal/ColorSchemes.h"
#include "portal/ModernSettings.h"

namespace kiv {
namespace {

// Indexed by LinkStyle.
constexpr const char* StyleCaptions[] = {
    "&Underline (standard)",
    "Underline, cursor changes &background",
    "&No underline, cursor changes background",
    "Cu&rsor shows underline",
};

}  // namespace

Options::Options(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices), platform_(platform) {
    Frame1 = new QGroupBox("Link Style", this);
    auto* styles = new QVBoxLayout(Frame1);
    Frame2 = new QGroupBox("Columns", this);
    auto* columns = new QVBoxLayout(Frame2);
    chkWidths = new QCheckBox("&Equal widths", Frame2);
    columns->addWidget(chkWidths);
    connect(chkWidths, &QCheckBox::toggled, this, [this] { DraftChanged(); });
    const StandardButtons standard = MakeStandardButtons(*this, platform, help::Options, [this] {
        if (Commit()) accept();
    });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;

    // Each button records its index as the working style when checked; being unchecked also calls
    // DraftChanged, so one switch reports twice.
    for (int style = 0; style < int(optStyle.size()); ++style) {
        optStyle[style] = new QRadioButton(StyleCaptions[style], Frame1);
        connect(optStyle[style], &QRadioButton::toggled, this, [this, style](bool checked) {
            if (checked) WorkingLinkStyle = int16_t(style);
            DraftChanged();
        });
        styles->addWidget(optStyle[style]);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addWidget(MakeFrame3());
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(ButtonColumn({cmdSave, cmdCancel, cmdHelp}));
    SetUpFixedDialog(*this, "Options");
    SetTabOrder({optStyle[0], optStyle[1], optStyle[2], optStyle[3], chkWidths, chkModern, txtLanguage, chkDark,
                 cmdDark, cmdSave, cmdCancel, cmdHelp});

    const PortalDocument& doc = state_.Document;
    WorkingLinkStyle = doc.LinkStyle;
    // A style outside 0..3 checks no button, focus goes to the first one, and WorkingLinkStyle
    // keeps the file's value until a button is chosen.
    const bool known = doc.LinkStyle >= 0 && doc.LinkStyle < int(optStyle.size());
    if (known) optStyle[doc.LinkStyle]->setChecked(true);
    optStyle[known ? doc.LinkStyle : 0]->setFocus();  // Enter there confirms: OK is the default
    SetCheckValue(*chkWidths, doc.EqualColumns);
    chkModern->setChecked(doc.ModernPage);
    txtLanguage->setText(ToQt(doc.Language));
    chkDark->setChecked(doc.DarkColors.has_value());
    // Without a saved dark scheme, entry FirstDarkScheme of the scheme list, counted from one,
    // seeds the working colours, so Dark Mode Colors opens on it.
    WorkingDarkColors = doc.DarkColors ? *doc.DarkColors : SchemeColors(ColorSchemes()[FirstDarkScheme - 1]);
    // Called directly because setChecked above fires the toggled handlers only when a box's state
    // actually changes.
    EnableModernControls();
}

void Options::ApplyDraft(PortalDocument& copy) const {
    copy.LinkStyle = WorkingLinkStyle;
    copy.EqualColumns = IsChecked(*chkWidths);
    copy.ModernPage = chkModern->isChecked();
    // Unticked, the working scheme stays in the dialog but is left out of the copy.
    copy.DarkColors = chkDark->isChecked() ? std::optional(WorkingDarkColors) : std::nullopt;
    const std::string language(TrimBlanks(FromQt(txtLanguage->text())));
    // An invalid language leaves the copy's language as it was, so a preview skips it; Commit
    // refuses it first.
    if (IsLanguageTag(language)) copy.Language = language;
}

QGroupBox* Options::MakeFrame3() {
    Frame3 = new QGroupBox("Modern Page", this);
    chkModern = new QCheckBox("&Modern page (phones, dark mode, screen readers)", Frame3);
    lblLanguage = new QLabel("&Language of the page:", Frame3);
    txtLanguage = new QLineEdit(Frame3);
    txtLanguage->setMaxLength(35);
    txtLanguage->setFixedWidth(90);
    lblLanguage->setBuddy(txtLanguage);
    chkDark = new QCheckBox("Second color scheme in &dark mode", Frame3);
    cmdDark = new QPushButton("Dar&k Mode Colors...", Frame3);
    // Not auto-default, so getting the focus does not make it take Enter away from OK.
    cmdDark->setAutoDefault(false);
    connect(chkModern, &QCheckBox::toggled, this, &Options::EnableModernControls);
    connect(chkDark, &QCheckBox::toggled, this, &Options::EnableModernControls);
    connect(chkModern, &QCheckBox::toggled, this, [this] { DraftChanged(); });
    connect(chkDark, &QCheckBox::toggled, this, [this] { DraftChanged(); });
    connect(cmdDark, &QPushButton::clicked, this, &Options::EditDarkColors);

    auto* language = new QHBoxLayout;
    language->addWidget(lblLanguage);
    language->addWidget(txtLanguage);
    language->addStretch();
    auto* dark = new QHBoxLayout;
    dark->addWidget(chkDark);
    dark->addWidget(cmdDark);
    dark->addStretch();
    auto* layout = new QVBoxLayout(Frame3);
    layout->addWidget(chkModern);
    layout->addLayout(language);
    layout->addLayout(dark);
    return Frame3;
}

// The language and the dark scheme belong to the modern page only.
void Options::EnableModernControls() {
    const bool modern = chkModern->isChecked();
    lblLanguage->setEnabled(modern);
    txtLanguage->setEnabled(modern);
    chkDark->setEnabled(modern);
    // The colours button needs both the modern page and the dark scheme ticked.
    cmdDark->setEnabled(modern && chkDark->isChecked());
}

void Options::EditDarkColors() {
    // DarkMode true makes SetColor's OK write into WorkingDarkColors without marking the portal
    // changed.
    SetColor dialog(state_, notices_, platform_, EditedColors{WorkingDarkColors, true}, this);
    dialog.exec();
    // Called after OK or Cancel alike, since the working scheme may have changed.
    DraftChanged();
}

bool Options::Commit() {
    const std::string language(TrimBlanks(FromQt(txtLanguage->text())));
    if (!IsLanguageTag(language)) {
        notices_.ShowWarning("Please type the language of the page as a language code, such as en, de or pt-BR.");
        txtLanguage->setFocus();
        return false;
    }
    PortalDocument& doc = state_.Document;
    const auto settings = [](const PortalDocument& d) {
        // The five settings ApplyDraft can write; comparing them before and after means
        // re-choosing the same values leaves PortalChanged alone.
        return std::make_tuple(d.LinkStyle, d.EqualColumns, d.ModernPage, d.Language, d.DarkColors);
    };
    const auto before = settings(doc);
    ApplyDraft(doc);
    if (settings(doc) != before) doc.PortalChanged = true;
    return true;
}

}  // namespace kiv
