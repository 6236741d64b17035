/*
 * Lets the user choose where a portal is published and start a publish from there. The Kinds table
 * drives the destination combo, which rows show, the address placeholder and the scheme put before
 * a bare address; a combo index is a position in that table. On opening, the destination kept
 * beside the portal fills the fields. Publish reads the fields back over that kept destination,
 * checks it, writes it beside the portal and hands it with the typed password to the
 * PublishRunner. The runner's Ended signal brings the dialog back only for a publish this dialog
 * started.
 */
#include "publishing/PublishDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "base/AddressParts.h"
#include "base/Notices.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "publishing/PublishRunner.h"

namespace kiv {
namespace {

struct KindChoice {
    PublishKind kind;
    // Shown in the combo, and named in ReadFields' message when the address does not belong to the
    // chosen kind.
    const char* caption;
    const char* scheme;       // put before an address typed without one
    const char* placeholder;  // what the address field wants
    // Label of the user row; empty for Folder, whose user row is hidden.
    const char* userCaption;
};

// The combo gets these captions in this order, so its index is a position here; Folder, first, is
// what an empty dialog shows.
constexpr std::array<KindChoice, 5> Kinds{{
    {PublishKind::Folder, "A folder (a synced folder, a mounted share)", "", "/home/me/Sync/start", ""},
    {PublishKind::Sftp, "SFTP (your own server over SSH)", "sftp://", "host[:port]/path/", "&User name:"},
    {PublishKind::WebDav, "WebDAV", "https://", "https://host/path/", "&User name:"},
    {PublishKind::Ftp, "FTP or FTPS", "ftps://", "ftps://host/path/ or ftp://host/path/", "&User name:"},
    {PublishKind::S3, "S3-compatible storage", "s3://", "endpoint, as s3.example.com", "Access key &id:"},
}};

const KindChoice& ChoiceOf(PublishKind kind) {
    for (const KindChoice& choice : Kinds)
        if (choice.kind == kind) return choice;
    // A kind not in the table shows as Folder.
    return Kinds[0];
}

// "sftp://me@host/www/" as its address without the user, and the user.
std::pair<std::string, std::string> SplitUser(const std::string& address) {
    const std::optional<AddressParts> parts = SplitAddress(address);
    // An address that does not parse, has no authority part or names no user comes back unchanged,
    // with an empty user.
    if (!parts || !parts->authority || parts->userInfo.empty()) return {address, {}};
    return {AddressWithoutUser(address), parts->userInfo};
}

}  // namespace

PublishDialog::PublishDialog(AppState&, Notices& notices, Platform& platform, PublishRunner& publishing,
                             std::string portalPath, QWidget* parent)
    : QDialog(parent), notices_(notices), publishing_(publishing), portalPath_(std::move(portalPath)) {
    BuildControls(platform);
    // Connected before the kept destination is shown, so setting the combo index runs KindChanged.
    ConnectControls();
    ShowKeptDestination();
    SetUpSizableDialog(*this, "Publish");
    resize(560, sizeHint().height());  // as tall as the rows of the kind shown
}

void PublishDialog::BuildControls(Platform& platform) {
    cboKind = new QComboBox(this);
    txtAddress = new QLineEdit(this);
    cmdBrowse = new QPushButton("&Browse...", this);
    txtUser = new QLineEdit(this);
    txtPassword = new QLineEdit(this);
    txtBucket = new QLineEdit(this);
    txtRegion = new QLineEdit(this);
    txtPageName = new QLineEdit(this);
    chkAfterSave = new QCheckBox("Publish after every &save", this);
    lblStatus = new QLabel(this);
    for (const KindChoice& choice : Kinds) cboKind->addItem(choice.caption);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblStatus->setWordWrap(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* address = new QHBoxLayout;
    address->addWidget(txtAddress, 1);
    address->addWidget(cmdBrowse);
    form_ = new QFormLayout;
    form_->addRow("&Destination:", cboKind);
    auto* addressLabel = new QLabel("&Address:", this);  // a row of two widgets names no buddy by itself
    addressLabel->setBuddy(txtAddress);
    form_->addRow(addressLabel, address);
    form_->addRow("&User name:", txtUser);
    form_->addRow("Pass&word:", txtPassword);
    form_->addRow("Buck&et:", txtBucket);
    form_->addRow("&Region:", txtRegion);
    form_->addRow("Page &name:", txtPageName);
    form_->addRow(chkAfterSave);

    const StandardButtons buttons = MakeStandardButtons(
        *this, platform, help::PublishDialog, [this] { PublishNow(); }, "&Publish");
    // The Save button runs PublishNow; it is kept so it can be disabled while a publish of this
    // dialog runs.
    cmdPublish = buttons.Save;
    buttons.Cancel->setText("&Close");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.Save);
    row->addWidget(buttons.Cancel);
    row->addWidget(buttons.Help);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form_);
    column->addWidget(lblStatus);
    column->addStretch();
    column->addLayout(row);
}

void PublishDialog::ConnectControls() {
    connect(cboKind, &QComboBox::currentIndexChanged, this, &PublishDialog::KindChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, &PublishDialog::ChooseFolder);
    // Connected for the dialog's whole life; PublishEnded passes over ends that come while
    // publishingNow_ is false.
    connect(&publishing_, &PublishRunner::Ended, this, &PublishDialog::PublishEnded);
}

// The destination kept beside the portal, or the first kind with empty fields.
void PublishDialog::ShowKeptDestination() {
    PublishDestination dest;
    std::string error;
    // A failed read that gives no error text is passed over in silence; the fields then show dest
    // as the read left it.
    if (!ReadPublishSettings(portalPath_, dest, error) && !error.empty()) lblStatus->setText(ToQt(error));
    kept_ = dest;
    ShowDestination(dest);
    KindChanged();  // also when the kind shown is the first, which changes no index
}

void PublishDialog::ShowDestination(const PublishDestination& dest) {
    // The index is found by pointer difference from the start of Kinds.
    cboKind->setCurrentIndex(static_cast<int>(&ChoiceOf(dest.kind) - Kinds.data()));
    const auto [address, user] = SplitUser(dest.address);
    txtAddress->setText(ToQt(address));
    txtUser->setText(ToQt(user));
    txtBucket->setText(ToQt(dest.bucket));
    txtRegion->setText(ToQt(dest.region));
    txtPageName->setText(ToQt(dest.pageName));
    chkAfterSave->setChecked(dest.publishAfterSave);
    // The hint says the password may be left empty; ShowWhenNoKeyring, called next, puts its own
    // hint in its place when there is no keyring.
    if (!StaysOnThisMachine(dest) && !dest.address.empty() && !publishing_.KeptPassword(dest).empty())
        txtPassword->setPlaceholderText("Kept from before");
    ShowWhenNoKeyring();
}

void PublishDialog::ShowWhenNoKeyring() {
    if (publishing_.KeyringMissing())
        txtPassword->setPlaceholderText("No keyring is available: give the password each time");
}

void PublishDialog::KindChanged() {
    const KindChoice& choice = Kinds[static_cast<size_t>(cboKind->currentIndex())];
    const bool folder = choice.kind == PublishKind::Folder;
    const bool s3 = choice.kind == PublishKind::S3;
    txtAddress->setPlaceholderText(choice.placeholder);
    cmdBrowse->setVisible(folder);
    // Folder hides the user and password rows; only S3 shows bucket and region.
    form_->setRowVisible(txtUser, !folder);
    form_->setRowVisible(txtPassword, !folder);
    form_->setRowVisible(txtBucket, s3);
    form_->setRowVisible(txtRegion, s3);
    if (auto* label = qobject_cast<QLabel*>(form_->labelForField(txtUser))) label->setText(choice.userCaption);
    if (auto* label = qobject_cast<QLabel*>(form_->labelForField(txtPassword)))
        label->setText(s3 ? "Secret &key:" : "Pass&word:");
}

void PublishDialog::ChooseFolder() {
    std::string folder = FromQt(txtAddress->text());
    // The folder dialog starts at what the field holds; the field changes only when a folder is
    // chosen.
    if (notices_.ShowFolderDialog(folder, "Publish To Folder")) txtAddress->setText(ToQt(folder));
}

bool PublishDialog::ReadFields(PublishDestination& dest, std::string& error) const {
    const KindChoice& choice = Kinds[static_cast<size_t>(cboKind->currentIndex())];
    std::string address = FromQt(txtAddress->text().trimmed());
    const std::string user = FromQt(txtUser->text().trimmed());
    if (address.empty()) {
        error = choice.kind == PublishKind::Folder ? "Choose the folder to publish to." : "Give the server's address.";
        return false;
    }
    if (choice.kind != PublishKind::Folder) {
        if (address.find("://") == std::string::npos) address = choice.scheme + address;
        if (!user.empty() && SplitUser(address).second.empty()) address.insert(address.find("://") + 3, user + "@");
    }
    // Settings the dialog has no field for carry over from the kept destination.
    dest = kept_;
    if (!ParseDestinationAddress(address, dest, error)) return false;
    // A scheme typed by the user stays as typed, so the address can parse to another kind than the
    // one chosen; that is refused here.
    if (dest.kind != choice.kind) {
        error = address + " is no address of " + choice.caption + ".";
        return false;
    }
    dest.pageName = FromQt(txtPageName->text().trimmed());
    dest.bucket = FromQt(txtBucket->text().trimmed());
    dest.region = FromQt(txtRegion->text().trimmed());
    dest.publishAfterSave = chkAfterSave->isChecked();
    // An empty problem text means the destination may be used.
    error = DestinationProblem(dest);
    return error.empty();
}

void PublishDialog::PublishNow() {
    // A second Publish while one runs does nothing.
    if (publishingNow_) return;
    PublishDestination dest;
    std::string error;
    if (!ReadFields(dest, error)) {
        notices_.ShowWarning(error);
        return;
    }
    // Nothing is published unless the destination could be written beside the portal first.
    if (!WritePublishSettings(portalPath_, dest, error)) {
        notices_.ShowWarning("The destination could not be kept: " + error);
        return;
    }
    kept_ = dest;
    const std::string password = FromQt(txtPassword->text());
    // The password leaves the field once read, whether or not the publish starts.
    txtPassword->clear();
    // When the runner does not start, the button stays enabled and the status line unchanged,
    // ready for another try.
    if (!publishing_.Start(portalPath_, dest, password)) return;
    // The first notice, when given, is now kept beside the portal.
    ReadPublishSettings(portalPath_, kept_, error);
    publishingNow_ = true;
    cmdPublish->setEnabled(false);
    lblStatus->setText("Publishing to " + ToQt(PublishedPageAddress(dest)) + "…");
}

void PublishDialog::PublishEnded(bool done, const QString& message) {
    if (!publishingNow_) return;  // a publish after a save, not this dialog's
    publishingNow_ = false;
    cmdPublish->setEnabled(true);
    lblStatus->setText(message);
    // KeyringMissing is asked again, so the password hint follows the runner as it is after this
    // publish.
    ShowWhenNoKeyring();
    // A failed publish also gets an error notice; a finished one shows only in the status line.
    if (!done) notices_.ShowError(FromQt(message));
}

}  // namespace kiv
