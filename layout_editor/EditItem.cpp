#include "layout_editor/EditItem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>
#include <utility>

#include "base/Notices.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/IconPictures.h"
#include "gui/PlainTextBox.h"
#include "gui/QtText.h"
#include "gui/WindowKeys.h"
#include "html/LinkIcon.h"
#include "portal/AddressSafety.h"
#include "portal/FileSafeText.h"
#include "portal/SearchAddress.h"
#include "session/AppState.h"
#include "session/LayoutEntries.h"

namespace kiv {
namespace {

constexpr int ShownIconSide = 32;
constexpr const char* IconFileFilter =
    "Pictures (*.png;*.ico;*.gif;*.jpg;*.jpeg;*.bmp)|*.png;*.ico;*.gif;*.jpg;*.jpeg;*.bmp|All Files (*.*)|*.*";

// Says whose icon it is: a site's, which every link and button to that site wears.
std::string SiteNote(const std::string& site, int others) {
    if (site.empty()) return "Without a web address there is no site to take an icon for; the page shows the letters.";
    if (others == 0) return "The icon of " + site + ": every link and button to that site shows it.";
    return "The icon of " + site + ": " + std::to_string(others) +
           (others == 1 ? " other link or button" : " other links and buttons") + " to that site show it too.";
}

int HelpTopicOf(int32_t code) {
    switch (KindOfCode(code)) {
    case CodeKind::Button: return help::EditItemButton;
    case CodeKind::Link: return help::EditItemLink;
    case CodeKind::Label: return help::EditItemLabel;
    default: return 0;  // no dialog opens for it
    }
}

}  // namespace

EditItem::EditItem(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices), platform_(platform) {
    BuildControls(HelpTopicOf(state_.EditItemCode));
    // The caption names the kind of entry, which LoadEntry has found.
    LoadEntry();
    ShowIcon();
    connect(Text1, &QPlainTextEdit::textChanged, this, &EditItem::ShowIcon);
    connect(txtURL, &QLineEdit::textChanged, this, &EditItem::ShowIcon);
    connect(txtAddress, &QLineEdit::textChanged, this, &EditItem::ShowIcon);
    SetUpFixedDialog(*this, windowTitle(), TitleBar::CloseAndMenu);
}

void EditItem::BuildControls(int helpContextId) {
    Label1 = new QLabel(this);
    Text1 = new PlainTextBox(this);
    Text1->setTabChangesFocus(true);
    Text1->setFixedSize(360, 64);
    lblURL = new QLabel(this);
    txtURL = new QLineEdit(this);
    txtURL->setFixedWidth(360);
    lblAddress = new QLabel("Search &address (%s where the search words go)", this);
    txtAddress = new QLineEdit(this);
    txtAddress->setFixedWidth(360);
    lblAddress->setBuddy(txtAddress);
    cmdBrowse = new QPushButton("&Browse...", this);
    lblIcon = new QLabel("Icon", this);
    imgIcon = new QLabel(this);
    imgIcon->setFixedSize(ShownIconSide, ShownIconSide);
    cmdChooseIcon = new QPushButton("Choose &Icon...", this);
    cmdRemoveIcon = new QPushButton("&Remove Icon", this);
    lblIconSite = new QLabel(this);
    lblIconSite->setWordWrap(true);
    lblIconSite->setFixedWidth(360);
    const StandardButtons standard = MakeStandardButtons(*this, platform_, helpContextId, [this] { Save(); });
    cmdSave = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;
    // Every text here is stored on one line: Enter confirms, as in the one-line box below.
    MakeEnterPress(Text1, cmdSave);

    auto* fields = new QVBoxLayout;
    fields->addWidget(Label1);
    fields->addWidget(Text1);
    fields->addSpacing(8);
    fields->addWidget(lblURL);
    fields->addWidget(txtURL);
    fields->addWidget(cmdBrowse, 0, Qt::AlignRight);
    fields->addWidget(lblAddress);
    fields->addWidget(txtAddress);
    fields->addSpacing(8);
    fields->addWidget(lblIcon);
    auto* iconRow = new QHBoxLayout;
    iconRow->setSpacing(6);
    iconRow->addWidget(imgIcon);
    iconRow->addSpacing(8);
    iconRow->addWidget(cmdChooseIcon);
    iconRow->addWidget(cmdRemoveIcon);
    iconRow->addStretch();
    fields->addLayout(iconRow);
    fields->addWidget(lblIconSite);
    fields->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addLayout(fields, 0, 0);
    grid->addLayout(ButtonColumn({cmdSave, cmdCancel, cmdHelp}), 0, 1);
    grid->setHorizontalSpacing(16);

    connect(cmdBrowse, &QPushButton::clicked, this, &EditItem::Browse);
    connect(cmdChooseIcon, &QPushButton::clicked, this, &EditItem::ChooseIcon);
    connect(cmdRemoveIcon, &QPushButton::clicked, this, &EditItem::RemoveIcon);
}

// Shows the entry named by EditItemCode. A code beyond its table (a hand-made file) counts as
// naming nothing, like a code of no known kind.
void EditItem::LoadEntry() {
    const PortalDocument& doc = state_.Document;
    const int32_t code = state_.EditItemCode;
    const int n = IndexOfCode(code);
    cmdBrowse->hide();
    lblAddress->hide();
    txtAddress->hide();
    switch (KindOfCode(code)) {
    case CodeKind::Button:
        if (const Button* button = doc.Buttons.Find(n)) {
            Text1->setPlainText(ToQt(button->Description));
            setWindowTitle("Edit A Button");
            Label1->setText("Button Description");
            lblURL->setText("Default Input (normally blank)");
            txtURL->setText(ToQt(button->DefaultInput));
            // A form made from an address (or of that shape) is edited as its address; a new
            // button without a form starts from the beginning of one.
            if (const auto address = SearchAddressOfForm(button->FormHtml))
                shownAddress_ = ToQt(SearchAddressText(*address));
            else if (button->FormHtml.empty()) shownAddress_ = "https://";
            txtAddress->setText(shownAddress_);
            lblAddress->show();
            txtAddress->show();
            editable_ = true;
        }
        break;
    case CodeKind::Link:
        if (const Link* link = doc.Links.Find(n)) {
            Text1->setPlainText(ToQt(link->Description));
            txtURL->setText(ToQt(link->Url));
            setWindowTitle("Edit A Link");
            Label1->setText("Link Description");
            lblURL->setText("URL");
            cmdBrowse->show();
            editable_ = true;
        }
        break;
    case CodeKind::Label:
        if (const std::string* text = doc.TextLines.Find(n)) {
            setWindowTitle("Edit A Label");
            Text1->setPlainText(ToQt(*text));
            Label1->setText("Label");
            lblURL->hide();
            txtURL->hide();
            for (QWidget* icon :
                 std::initializer_list<QWidget*>{lblIcon, imgIcon, cmdChooseIcon, cmdRemoveIcon, lblIconSite})
                icon->hide();
            editable_ = true;
        }
        break;
    default: break;
    }
    ItemSaved = false;
}

int EditItem::exec() {
    if (!editable_) {
        // Nothing to show: the notice is all, and nothing is stored.
        notices_.ShowInfo("Cannot edit this item");
        state_.EditItemCode = -1;
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

// The portal file keeps each of these texts on one line, and an empty link description would
// end its links section, so line breaks become blanks and such a link is refused.
void EditItem::Save() {
    PortalDocument& doc = state_.Document;
    const int32_t code = state_.EditItemCode;
    const int n = IndexOfCode(code);
    const std::string text = SingleLine(FromQt(Text1->toPlainText()));
    const std::string url = SingleLine(FromQt(txtURL->text()));
    switch (KindOfCode(code)) {
    case CodeKind::Button:
        if (!SaveButtonForm(doc.Buttons[n])) return;
        doc.Buttons[n].Description = text;
        doc.Buttons[n].DefaultInput = url;
        SaveIcon(doc, IconLinkOf(doc.Buttons[n]));
        break;
    case CodeKind::Link:
        if (IsBlankText(text)) {
            notices_.ShowWarning(BlankLinkDescriptionWarning);
            Text1->setFocus();
            return;
        }
        // Kept, since the user may mean it, but said once when typed.
        if (url != doc.Links[n].Url && IsScriptOrDataAddress(url)) notices_.ShowWarning(ScriptAddressTyped);
        doc.Links[n].Description = text;
        doc.Links[n].Url = url;
        SaveIcon(doc, doc.Links[n]);
        break;
    case CodeKind::Label: doc.TextLines[n] = text; break;
    default: return;
    }
    ItemSaved = true;
    doc.PortalChanged = true;
    accept();
}

// An address typed or changed makes the form anew; one left as it was keeps the form as it
// stands (a form of any other shape shows no address and keeps its HTML). A button without a
// form needs an address.
bool EditItem::SaveButtonForm(Button& button) {
    const QString typed = txtAddress->text().trimmed();
    if (!button.FormHtml.empty() && (typed == shownAddress_ || typed.isEmpty())) return true;
    std::string message;
    const auto address = ParseSearchAddress(FromQt(typed), message);
    if (!address) {
        notices_.ShowWarning(message);
        txtAddress->setFocus();
        return false;
    }
    button.FormHtml = SearchFormHtml(*address);
    return true;
}

void EditItem::Browse() {
    std::string fileName;
    if (notices_.ShowOpenDialog(fileName, "Web pages (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*",
                                "Link To A Local File"))
        txtURL->setText(ToQt(fileName));
}

// The link whose site and monogram the item wears as the fields stand. A button's address
// counts once it reads as one; until then its form's.
Link EditItem::IconLink() const {
    const std::string description = FromQt(Text1->toPlainText());
    switch (KindOfCode(state_.EditItemCode)) {
    case CodeKind::Link: return {description, SingleLine(FromQt(txtURL->text()))};
    case CodeKind::Button: {
        std::string message;
        if (const auto address = ParseSearchAddress(FromQt(txtAddress->text().trimmed()), message))
            return {description, address->Action};
        const Button* button = state_.Document.Buttons.Find(IndexOfCode(state_.EditItemCode));
        return {description, button ? IconLinkOf(*button).Url : std::string()};
    }
    default: return {};
    }
}

void EditItem::ShowIcon() {
    const CodeKind kind = KindOfCode(state_.EditItemCode);
    if (kind != CodeKind::Link && kind != CodeKind::Button) return;
    const PortalDocument& doc = state_.Document;
    const Link link = IconLink();
    const std::string site = SiteOf(link.Url);
    const auto stored = doc.Icons.find(site);
    const std::string* icon = nullptr;
    if (iconChange_ == IconChange::Chosen) icon = &chosenIcon_;
    else if (iconChange_ == IconChange::None && stored != doc.Icons.end()) icon = &stored->second;
    QPixmap picture = icon ? StoredIconPixmap(*icon, ShownIconSide) : QPixmap();
    if (picture.isNull()) picture = MonogramPixmap(MonogramOf(link), ShownIconSide);
    imgIcon->setPixmap(picture);
    cmdChooseIcon->setEnabled(!site.empty());
    cmdRemoveIcon->setEnabled(icon != nullptr && !site.empty());

    const int others = site.empty() ? 0 : OtherItemsOfSite(doc, site, state_.EditItemCode);
    lblIconSite->setText(ToQt(SiteNote(site, others)));
}

void EditItem::ChooseIcon() {
    std::string fileName;
    if (!notices_.ShowOpenDialog(fileName, IconFileFilter, "Choose An Icon")) return;
    std::string why;
    std::optional<std::string> icon = ReadIconFile(fileName, why);
    if (!icon) {
        notices_.ShowWarning(why);
        return;
    }
    chosenIcon_ = std::move(*icon);
    iconChange_ = IconChange::Chosen;
    ShowIcon();
}

void EditItem::RemoveIcon() {
    chosenIcon_.clear();
    iconChange_ = IconChange::Removed;
    ShowIcon();
}

void EditItem::SaveIcon(PortalDocument& doc, const Link& iconLink) {
    const std::string site = SiteOf(iconLink.Url);
    if (site.empty()) return;
    if (iconChange_ == IconChange::Chosen) doc.Icons[site] = chosenIcon_;
    else if (iconChange_ == IconChange::Removed) doc.Icons.erase(site);
}

// Cancel, Esc and the close box all end here without OK.
void EditItem::done(int result) {
    if (!ItemSaved) state_.EditItemCode = -1;
    QDialog::done(result);
}

}  // namespace kiv
