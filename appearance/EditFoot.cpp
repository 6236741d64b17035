/*
 * Edits the portal footer: its text, the link description and the link URL. The fields start from
 * the document, and every edit calls DraftChanged so ApplyDraft can put the unsaved texts into a
 * copy of the document. OK runs Commit, which writes the same converted texts into state_.Document
 * and marks the portal changed. Reset only refills the fields.
 */
#include "appearance/EditFoot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/PlainTextBox.h"
#include "gui/QtText.h"
#include "portal/FileSafeText.h"
#include "portal/WebAddresses.h"

namespace kiv {
namespace {

// The document keeps CR LF between footer lines; the text box keeps LF.
QString AsBoxText(const std::string& text) { return ToQt(text).replace("\r\n", "\n"); }

}  // namespace

EditFoot::EditFoot(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices) {
    Label1 = new QLabel("Footer Text", this);
    Text1 = new PlainTextBox(this);
    Label2 = new QLabel("Link Description", this);
    Text2 = new QLineEdit(this);
    lblURL = new QLabel("Link URL", this);
    Text3 = new QLineEdit(this);
    const StandardButtons standard = MakeStandardButtons(*this, platform, help::EditFoot, [this] {
        Commit();
        accept();
    });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;
    cmdDefault = new QPushButton("&Reset", this);
    // Tab moves to the next field instead of typing a tab into the footer text.
    Text1->setTabChangesFocus(true);
    Text1->setFixedSize(380, 96);
    Text2->setFixedWidth(380);
    Text3->setFixedWidth(380);
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    lblURL->setBuddy(Text3);

    connect(cmdDefault, &QPushButton::clicked, this, &EditFoot::Reset);
    // These connections already exist when the fields are filled below, so filling them also calls
    // DraftChanged.
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { DraftChanged(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { DraftChanged(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { DraftChanged(); });

    auto* fields = new QVBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{Label1, Text1, Label2, Text2, lblURL, Text3})
        fields->addWidget(widget);
    fields->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ButtonColumn({cmdSave, cmdCancel, cmdHelp, cmdDefault}));
    SetUpFixedDialog(*this, "Edit The Portal Footer");

    const PortalDocument& doc = state_.Document;
    // The footer is stored with CR LF breaks, and AsBoxText gives the box LF ones.
    Text1->setPlainText(AsBoxText(doc.FooterText));
    Text2->setText(ToQt(doc.FooterLinkText));
    Text3->setText(ToQt(doc.FooterLinkUrl));
}

void EditFoot::Reset() {
    // The fields change only after a yes. They still reach the document only through OK, so Cancel
    // discards a reset as well.
    if (!notices_.AskYesNo("Change the footer to a link to ZEL's Web site?")) return;
    Text1->setPlainText("This portal was created by the KIV from");
    Text2->setText("ZEL Data Systems");
    Text3->setText(web::ProductSite);
}

// The portal file ends the footer text at its first empty line and keeps the link on one line
// each, so the texts are stored in a form it reads back whole.
void EditFoot::ApplyDraft(PortalDocument& copy) const {
    copy.FooterText = WithoutEmptyLines(FromQt(Text1->toPlainText()));
    copy.FooterLinkText = SingleLine(FromQt(Text2->text()));
    copy.FooterLinkUrl = SingleLine(FromQt(Text3->text()));
}

void EditFoot::Commit() {
    // Using ApplyDraft makes the saved texts exactly those the draft showed.
    ApplyDraft(state_.Document);
    // The texts are stored here, but PortalChanged is what records that the portal has changed.
    state_.Document.PortalChanged = true;
}

}  // namespace kiv
