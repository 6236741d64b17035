#include "layout_editor/EditLay.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "base/Notices.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/QtText.h"
#include "gui/WindowKeys.h"
#include "html/LinkIcon.h"
#include "layout_editor/EditItem.h"
#include "layout_editor/WholeTextTips.h"
#include "session/AppState.h"
#include "session/LayoutEntries.h"

namespace kiv {
namespace {

constexpr const char* NewColumnText = "[---------- new column ----------]";
constexpr const char* SpaceText = "[space]";
constexpr const char* ChooseItemWarning = "First choose an item from the list.";

constexpr int EntryCodeRole = Qt::UserRole;

// The selected entry of a list, or -1. The current row alone does not count: a list that
// gets the focus has a current row without anything being selected.
int SelectedPosition(const QListWidget* list) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void Select(QListWidget* list, int position) {
    if (position < 0) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        list->setCurrentRow(position);
    }
}

// Enter in a list runs OK, not whichever button had the focus last.
QPushButton* WithoutAutoDefault(QPushButton* button) {
    button->setAutoDefault(false);
    return button;
}

QPushButton* CommandButton(const char* caption, QWidget* parent) {
    return WithoutAutoDefault(new QPushButton(caption, parent));
}

}  // namespace

EditLay::EditLay(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : QDialog(parent), state_(state), notices_(notices), platform_(platform), icons_(state.Document) {
    BuildControls();
    ConnectCommands();
    SetUpFixedDialog(*this, "Edit The Portal Layout", TitleBar::CloseAndMenu);

    FillLayoutList();
    optLinks->setChecked(true);
    ChooseTable();
    FillCategories();
    LayoutSaved = false;
    LayoutChanged = false;
    Label2->setText(
        "To add a link or button to your Web portal, select the link or button from "
        "the list on the left.  Then select where you want it to go in the list on "
        "the right.  Finally, click Add.");
    List2->setFocus();  // the first step: choose a link or button
}

void EditLay::BuildControls() {
    Frame1 = new QGroupBox("List", this);
    optLinks = new QRadioButton("Links", Frame1);
    optButtons = new QRadioButton("Buttons", Frame1);
    optLinkLib = new QRadioButton("Link Library", Frame1);
    optButtonLib = new QRadioButton("Button Library", Frame1);
    auto* options = new QGridLayout(Frame1);
    options->addWidget(optLinks, 0, 0);
    options->addWidget(optButtons, 0, 1);
    options->addWidget(optLinkLib, 1, 0);
    options->addWidget(optButtonLib, 1, 1);

    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);

    lblItem = new QLabel(this);
    List2 = new QListWidget(this);
    cmdEdit2 = CommandButton("Edit", this);
    cmdNew2 = CommandButton("New", this);
    cmdDelete2 = CommandButton("Delete", this);
    cmdClear2 = CommandButton("Clear", this);
    lblCategory = new QLabel("Category", this);
    lblCategory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboCategory = new QComboBox(this);
    cboCategory->setMinimumWidth(180);
    cmdCheckLinks = CommandButton("Chec&k Links...", this);

    cmdAdd = CommandButton("&Add >", this);
    Label1 = new QLabel("Portal Layout", this);
    List1 = new QListWidget(this);
    cmdHigher = CommandButton("Higher", this);
    cmdLower = CommandButton("Lower", this);
    cmdEdit = CommandButton("&Edit", this);
    cmdText = CommandButton("New &Label", this);
    cmdSpace = CommandButton("Space", this);
    cmdCol = CommandButton("Column", this);
    cmdDelete = CommandButton("Delete", this);
    cmdClear = CommandButton("Clear", this);
    const StandardButtons standard = MakeStandardButtons(*this, platform_, help::EditLay, [this] { Save(); });
    cmdSave = WithoutAutoDefault(standard.Save);
    cmdCancel = WithoutAutoDefault(standard.Cancel);
    cmdHelp = WithoutAutoDefault(standard.Help);

    for (QListWidget* list : {List1, List2}) {
        list->setFixedSize(280, 380);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);  // lists of several hundred entries stay quick to fill
        list->setIconSize(QSize(ListIcons::Side, ListIcons::Side));
        ShowWholeTextOfCutEntries(
            list, [this](const QModelIndex& index) { return IconOfEntry(index.data(EntryCodeRole).toInt()); });
    }
    // The category filter comes and goes with the table; the dialog keeps its size.
    for (QWidget* widget : {static_cast<QWidget*>(lblCategory), static_cast<QWidget*>(cboCategory),
                            static_cast<QWidget*>(cmdCheckLinks)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }

    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(cmdCheckLinks);
    categoryRow->addStretch();
    categoryRow->addWidget(lblCategory);
    categoryRow->addWidget(cboCategory);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Frame1, 0, 0, 1, 2);
    grid->addWidget(Label2, 0, 2, 1, 2);
    grid->addLayout(ButtonColumn({cmdSave, cmdCancel, cmdHelp}), 0, 4);
    grid->addWidget(lblItem, 1, 1);
    grid->addWidget(Label1, 1, 3);
    grid->addLayout(ButtonColumn({cmdEdit2, cmdNew2, cmdDelete2, cmdClear2}), 2, 0);
    grid->addWidget(List2, 2, 1);
    grid->addWidget(cmdAdd, 2, 2, Qt::AlignCenter);
    grid->addWidget(List1, 2, 3);
    grid->addLayout(ButtonColumn({cmdHigher, cmdLower, cmdEdit, cmdText, cmdSpace, cmdCol, cmdDelete, cmdClear}), 2, 4);
    grid->addLayout(categoryRow, 3, 1);

    // Down the left, across to the layout and its commands, then OK, Cancel and Help.
    SetTabOrder({optLinks, optButtons,  optLinkLib,    optButtonLib, cmdEdit2, cmdNew2,   cmdDelete2, cmdClear2,
                 List2,    cboCategory, cmdCheckLinks, cmdAdd,       List1,    cmdHigher, cmdLower,   cmdEdit,
                 cmdText,  cmdSpace,    cmdCol,        cmdDelete,    cmdClear, cmdSave,   cmdCancel,  cmdHelp});
}

void EditLay::ConnectCommands() {
    auto* tables = new QButtonGroup(this);
    for (QRadioButton* option : {optLinks, optButtons, optLinkLib, optButtonLib}) tables->addButton(option);
    connect(tables, &QButtonGroup::buttonClicked, this, &EditLay::ChooseTable);
    connect(cmdCheckLinks, &QPushButton::clicked, this, [this] {
        if (CheckLibraryLinks) CheckLibraryLinks();
    });
    connect(cboCategory, &QComboBox::activated, this, &EditLay::ChooseCategory);

    connect(List2, &QListWidget::itemDoubleClicked, this, [this] {
        if (cmdEdit2->isEnabled()) EditEntry();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, &EditLay::EditLayoutEntry);

    connect(cmdEdit2, &QPushButton::clicked, this, &EditLay::EditEntry);
    connect(cmdNew2, &QPushButton::clicked, this, &EditLay::NewEntry);
    connect(cmdDelete2, &QPushButton::clicked, this, &EditLay::DeleteChosenEntry);
    connect(cmdClear2, &QPushButton::clicked, this, &EditLay::ClearUnusedEntries);

    connect(cmdAdd, &QPushButton::clicked, this, &EditLay::Add);
    connect(cmdHigher, &QPushButton::clicked, this, &EditLay::Higher);
    connect(cmdLower, &QPushButton::clicked, this, &EditLay::Lower);
    connect(cmdEdit, &QPushButton::clicked, this, &EditLay::EditLayoutEntry);
    connect(cmdText, &QPushButton::clicked, this, &EditLay::NewLabel);
    connect(cmdSpace, &QPushButton::clicked, this, [this] {
        InsertBreak(SpaceCode, "First choose an item from the list.  The space will go after that item.");
    });
    connect(cmdCol, &QPushButton::clicked, this, [this] {
        InsertBreak(NewColumnCode, "First choose an item from the list.  The new column will begin after that item.");
    });
    connect(cmdDelete, &QPushButton::clicked, this, &EditLay::DeleteLayoutEntry);
    connect(cmdClear, &QPushButton::clicked, this, &EditLay::ClearLayout);
}

// ---- Lists ----

namespace {

struct ShownEntry {
    QString text;
    int32_t code;
};

std::vector<ShownEntry> Shown(const std::vector<ListEntry>& entries) {
    std::vector<ShownEntry> shown;
    shown.reserve(entries.size());
    for (const ListEntry& entry : entries) shown.push_back({ToQt(entry.Text), entry.EntryCode});
    return shown;
}

// Fills a list in one insertion rather than one per entry, which keeps opening the editor on
// a full portal quick. The codes are never shown, so the view need not hear of them.
void ReplaceEntries(QListWidget* list, const std::vector<ShownEntry>& entries) {
    QStringList texts;
    texts.reserve(qsizetype(entries.size()));
    for (const ShownEntry& entry : entries) texts << entry.text;
    list->clear();
    list->addItems(texts);
    const QSignalBlocker quiet(list->model());
    for (int i = 0; i < list->count(); ++i) list->item(i)->setData(EntryCodeRole, entries[size_t(i)].code);
}

}  // namespace

// Links and buttons wear their icons, from the portal or the library alike; labels, spaces,
// column breaks and deleted entries (which the page leaves out) have none.
QIcon EditLay::IconOfEntry(int32_t code) {
    const PortalDocument& doc = state_.Document;
    const LibraryTables& library = state_.Library;
    switch (SourceOfEntryCode(code)) {
    case EntrySource::PortalLink:
        if (const Link* link = doc.Links.Find(IndexOfCode(code)); link && !IsDeleted(*link)) return icons_.Of(*link);
        break;
    case EntrySource::PortalButton:
        if (const Button* button = doc.Buttons.Find(IndexOfCode(code)); button && !IsDeleted(*button))
            return icons_.Of(IconLinkOf(*button));
        break;
    case EntrySource::LibraryLink:
        if (const LibraryLink* link = library.LibraryLinks.Find(code - LibraryLinkBase))
            return icons_.Of({link->Description, link->Url});
        break;
    case EntrySource::LibraryButton:
        if (const LibraryButton* button = library.LibraryButtons.Find(code - LibraryButtonBase))
            return icons_.Of(IconLinkOf({button->Description, button->DefaultInput, button->FormHtml}));
        break;
    case EntrySource::Other: break;
    }
    return {};
}

void EditLay::FillLayoutList() {
    const PortalDocument& doc = state_.Document;
    std::vector<ListEntry> entries;
    entries.reserve(size_t(doc.Layout.Count()));
    for (const int32_t code : doc.Layout) entries.push_back({LayoutEntryText(doc, code, state_.Quote), code});
    ReplaceEntries(List1, Shown(entries));
}

void EditLay::FillLinks() { FillEntryList(LinkEntries(state_.Document)); }
void EditLay::FillButtons() { FillEntryList(ButtonEntries(state_.Document)); }

void EditLay::FillLinkLibrary(int k) {
    FillLibraryList(state_.Library.LibraryLinks.Count(), LinkLibraryEntries(state_.Library, k), k);
}

void EditLay::FillButtonLibrary(int k) {
    FillLibraryList(state_.Library.LibraryButtons.Count(), ButtonLibraryEntries(state_.Library, k), k);
}

// An empty library table leaves the category box as it was.
void EditLay::FillLibraryList(int tableCount, const std::vector<ListEntry>& entries, int k) {
    if (tableCount == 0) {
        List2->clear();
        return;
    }
    FillEntryList(entries);
    cboCategory->setCurrentIndex(k);
}

// List2 keeps its entries in alphabetical order, as the user's language sorts them, letter case
// aside; entries with equal texts keep their table order. Sorting before filling puts every
// entry at its sorted place. Each text is collated once, into a key, and the sort compares keys.
void EditLay::FillEntryList(const std::vector<ListEntry>& entries) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const std::vector<ShownEntry> shown = Shown(entries);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(shown.size());
    // In the "C" locale a sort key keeps letter case, whatever the collator is told: the texts
    // are folded to one case first there.
    const bool foldFirst = collator.locale().language() == QLocale::C;
    for (const ShownEntry& entry : shown) keys.push_back(collator.sortKey(foldFirst ? Folded(entry.text) : entry.text));
    std::vector<size_t> order(shown.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<ShownEntry> sorted;
    sorted.reserve(shown.size());
    for (const size_t i : order) sorted.push_back(shown[i]);
    ReplaceEntries(List2, sorted);
}

void EditLay::FillCategories() {
    const LibraryTables& library = state_.Library;
    cboCategory->clear();
    cboCategory->addItem(ToQt(library.AllCategories.DisplayName));
    if (library.Categories.Count() == 0) {
        cboCategory->setCurrentIndex(-1);
        return;
    }
    for (const CategoryEntry& category : library.Categories) cboCategory->addItem(ToQt(category.DisplayName));
    CategoryIndex = 0;
    cboCategory->setCurrentIndex(0);
}

void EditLay::EnableTableCommands(bool on) {
    for (QPushButton* command : {cmdEdit2, cmdNew2, cmdDelete2, cmdClear2}) command->setEnabled(on);
    cboCategory->setVisible(!on);
    lblCategory->setVisible(!on);
    cmdCheckLinks->setVisible(optLinkLib->isChecked() && CheckLibraryLinks);
}

void EditLay::AddListEntry(QListWidget* list, const std::string& text, int32_t code) {
    InsertListEntry(list, text, code, list->count());
}

void EditLay::InsertListEntry(QListWidget* list, const std::string& text, int32_t code, int position) {
    auto* item = new QListWidgetItem(ToQt(text));
    item->setData(EntryCodeRole, code);
    list->insertItem(position, item);
}

// In List2 the entry keeps its place, even where its new text would sort elsewhere, until the
// list is filled again.
void EditLay::SetListEntry(QListWidget* list, const std::string& text, int32_t code, int position) {
    QListWidgetItem* item = list->item(position);
    item->setText(ToQt(text));
    item->setData(EntryCodeRole, code);
}

int32_t EditLay::GetFromList(QListWidget* list, int position) {
    const int32_t code = list->item(position)->data(EntryCodeRole).toInt();
    if (code == 0) notices_.ShowInfo("GetFromList: code=0 for item=" + std::to_string(position));
    return code;
}

// After a button or link was edited from the layout list, the entry list shows it anew.
void EditLay::RefreshEntryList(int32_t code) {
    const CodeKind kind = KindOfCode(code);
    if (kind == CodeKind::Button && optButtons->isChecked()) FillButtons();
    if (kind == CodeKind::Link && optLinks->isChecked()) FillLinks();
}

// Every layout entry that names an edited button, link or label shows its new text; the
// working copy itself stays as the user left it.
void EditLay::RenewLayoutTexts(int32_t code) {
    const QString text = ToQt(LayoutEntryText(state_.Document, code, state_.Quote));
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* item = List1->item(i);
        if (item->data(EntryCodeRole).toInt() == code) item->setText(text);
    }
}

void EditLay::ChooseTable() {
    if (optLinks->isChecked()) {
        FillLinks();
        EnableTableCommands(true);
        lblItem->setText("Links");
    } else if (optButtons->isChecked()) {
        FillButtons();
        EnableTableCommands(true);
        lblItem->setText("Buttons");
    } else if (optLinkLib->isChecked()) {
        FillLinkLibrary(CategoryIndex);
        EnableTableCommands(false);
        lblItem->setText("Link Library");
    } else {
        FillButtonLibrary(CategoryIndex);
        EnableTableCommands(false);
        lblItem->setText("Button Library");
    }
}

void EditLay::ChooseCategory(int index) {
    if (optLinkLib->isChecked()) {
        CategoryIndex = index;
        FillLinkLibrary(CategoryIndex);
    } else if (optButtonLib->isChecked()) {
        CategoryIndex = index;
        FillButtonLibrary(CategoryIndex);
    }
}

// ---- Layout commands ----

void EditLay::Add() {
    const std::string w = optLinks->isChecked() || optLinkLib->isChecked() ? "link" : "button";
    const int chosen = SelectedPosition(List2);
    if (chosen < 0) {
        notices_.ShowWarning("First choose a " + w + " from the list on the left.");
        return;
    }
    const int at = InsertionPoint();
    if (at < 0) {
        notices_.ShowWarning("Choose an item from the list on the right to indicate the location for the new " + w +
                             ".");
        return;
    }
    const int32_t c = GetFromList(List2, chosen);
    PortalDocument& doc = state_.Document;
    int32_t k = -1;
    switch (SourceOfEntryCode(c)) {
    case EntrySource::PortalButton:
    case EntrySource::PortalLink: k = c; break;
    case EntrySource::LibraryButton: k = CopyLibraryButton(doc, state_.Library, c, notices_); break;
    case EntrySource::LibraryLink: k = CopyLibraryLink(doc, state_.Library, c, notices_); break;
    case EntrySource::Other: notices_.ShowError("Add: unexpected code=" + std::to_string(c)); return;
    }
    if (k != -1) InsertListEntry(List1, LayoutEntryText(doc, k, state_.Quote), k, at);
    // After a failed copy the selection still moves on, unless it stands on the last entry.
    if (at < List1->count()) Select(List1, at);
    LayoutChanged = true;
}

// Where a new layout entry goes: after the selected one. An empty layout has nothing to
// choose, so there it simply starts the list. -1 when the user must choose first.
int EditLay::InsertionPoint() const {
    if (List1->count() == 0) return 0;
    const int p = SelectedPosition(List1);
    return p < 0 ? -1 : p + 1;
}

void EditLay::Higher() { ExchangeWithSelected(-1); }
void EditLay::Lower() { ExchangeWithSelected(+1); }

// Moves the selected entry one place up (offset -1) or down (+1); at either end only a beep.
void EditLay::ExchangeWithSelected(int offset) {
    const int p = SelectedPosition(List1);
    if (p < 0) {
        notices_.ShowWarning(ChooseItemWarning);
        return;
    }
    const int other = p + offset;
    if (other < 0 || other >= List1->count()) {
        QApplication::beep();
        return;
    }
    QListWidgetItem* a = List1->item(p);
    QListWidgetItem* b = List1->item(other);
    const QString text = a->text();
    const QVariant code = a->data(EntryCodeRole);
    a->setText(b->text());
    a->setData(EntryCodeRole, b->data(EntryCodeRole));
    b->setText(text);
    b->setData(EntryCodeRole, code);
    Select(List1, other);
    LayoutChanged = true;
}

bool EditLay::RunEditItem(int32_t code) {
    state_.EditItemCode = static_cast<int16_t>(code);
    EditItem dialog(state_, notices_, platform_, this);
    dialog.exec();
    if (state_.EditItemCode <= 0) return false;
    // The icon of the item's site may have changed, which every entry of that site wears.
    for (QListWidget* list : {List1, List2}) list->viewport()->update();
    return true;
}

void EditLay::EditLayoutEntry() {
    const int p = SelectedPosition(List1);
    if (p < 0) {
        notices_.ShowWarning(ChooseItemWarning);
        return;
    }
    const int32_t c = GetFromList(List1, p);
    if (InButtonOrLinkRange(c)) {
        if (!RunEditItem(c)) return;
        RenewLayoutTexts(c);
        RefreshEntryList(c);
    } else if (KindOfCode(c) == CodeKind::Label) {
        if (!RunEditItem(c)) return;
        RenewLayoutTexts(c);
    } else {
        notices_.ShowWarning("You cannot edit this item");
    }
}

void EditLay::NewLabel() {
    const int at = InsertionPoint();
    if (at < 0) {
        notices_.ShowWarning("First choose an item from the list.  The new label will go after that item.");
        return;
    }
    PortalDocument& doc = state_.Document;
    const int16_t n = doc.AddTextLine("");
    if (n == -1) {
        notices_.ShowWarning("Too many text lines");
        return;
    }
    // A label left without OK keeps its empty text in the table; no layout entry names it, so
    // it is never saved.
    if (!RunEditItem(LabelCode(n))) return;
    InsertListEntry(List1, LayoutEntryText(doc, LabelCode(n), state_.Quote), LabelCode(n), at);
    Select(List1, at);
    LayoutChanged = true;
}

// A column break or a space, directly after the selected entry.
void EditLay::InsertBreak(int32_t code, const std::string& noSelectionWarning) {
    const int at = InsertionPoint();
    if (at < 0) {
        notices_.ShowWarning(noSelectionWarning);
        return;
    }
    InsertListEntry(List1, code == NewColumnCode ? NewColumnText : SpaceText, code, at);
    Select(List1, at);
    LayoutChanged = true;
}

void EditLay::DeleteLayoutEntry() {
    const int p = SelectedPosition(List1);
    if (p < 0) {
        notices_.ShowWarning(ChooseItemWarning);
        return;
    }
    delete List1->takeItem(p);
    Select(List1, p < List1->count() ? p : -1);
    LayoutChanged = true;
}

// Replaces the layout by three labelled columns. The three label texts must fit into the
// document's texts first; otherwise nothing changes.
void EditLay::ClearLayout() {
    PortalDocument& doc = state_.Document;
    if (doc.TextLines.Count() > MaxTextLines - 3) {
        notices_.ShowWarning("Too many text lines");
        return;
    }
    if (!notices_.AskYesNo("The current layout will be replaced by a skeleton layout with three columns.\r\n\r\n"
                           "Do you really want to delete the entire layout?"))
        return;
    LayoutChanged = true;
    List1->clear();
    for (const char* label : {"Column 1", "Column 2", "Column 3"}) {
        if (List1->count() > 0) AddListEntry(List1, NewColumnText, NewColumnCode);
        const int32_t code = LabelCode(doc.AddTextLine(label));
        AddListEntry(List1, LayoutEntryText(doc, code, state_.Quote), code);
    }
    Select(List1, -1);
}

void EditLay::Save() {
    const int entries = List1->count();
    if (entries == 0) {
        notices_.ShowWarning("The layout is completely empty, so there is nothing to save.");
        return;
    }
    if (const std::string tooMany = TooManyLayoutEntriesWarning(entries); !tooMany.empty()) {
        notices_.ShowWarning(tooMany);
        return;
    }
    PortalDocument& doc = state_.Document;
    doc.Layout.Clear();
    for (int i = 0; i < entries; ++i) doc.Layout.Append(GetFromList(List1, i));
    LayoutSaved = true;
    if (LayoutChanged) doc.PortalChanged = true;
    accept();
}

void EditLay::reject() {
    if (!LayoutSaved && LayoutChanged && !notices_.AskYesNo("Cancel changes?")) return;
    QDialog::reject();
}

// ---- Entry commands ----

std::string EditLay::EntryWord() const { return optLinks->isChecked() ? "link" : "button"; }

// A button or link still named by the layout must stay: by the working copy, or by the
// portal's layout, which keeps its codes when the editor is left without OK.
bool EditLay::IsInLayout(int32_t code) const {
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(EntryCodeRole).toInt() == code) return true;
    const auto& layout = state_.Document.Layout;
    return std::find(layout.begin(), layout.end(), code) != layout.end();
}

bool EditLay::DeleteEntry(int32_t code) {
    if (!MarkEntryDeleted(state_.Document, code)) {
        notices_.ShowWarning("You cannot delete this item");
        return false;
    }
    if (KindOfCode(code) == CodeKind::Button) FillButtons();
    else FillLinks();
    return true;
}

void EditLay::EditEntry() {
    const int q = SelectedPosition(List2);
    if (q < 0) {
        notices_.ShowWarning(ChooseItemWarning);
        return;
    }
    const int32_t c = GetFromList(List2, q);
    if (!InButtonOrLinkRange(c)) {
        notices_.ShowWarning("You cannot edit this item");
        return;
    }
    if (!RunEditItem(c)) return;
    SetListEntry(List2, state_.Document.LayoutDisplayText(c), c, q);
    RenewLayoutTexts(c);
}

void EditLay::NewEntry() {
    PortalDocument& doc = state_.Document;
    int32_t code = -1;
    if (optLinks->isChecked()) {
        code = MakeNewLink(doc, notices_);
    } else {
        // A selected button is copied; without one, the new button is made from the search
        // address typed in the item dialog.
        const int chosen = SelectedPosition(List2);
        code = chosen < 0 ? MakeNewButton(doc, notices_)
                          : MakeButtonCopy(doc, IndexOfCode(GetFromList(List2, chosen)), notices_);
    }
    if (code == -1) return;
    if (!RunEditItem(code)) {
        // The slot stays counted, marked deleted, and is the first to be reused.
        DeleteEntry(code);
        return;
    }
    if (KindOfCode(code) == CodeKind::Button) FillButtons();
    else FillLinks();
}

void EditLay::DeleteChosenEntry() {
    const int chosen = SelectedPosition(List2);
    if (chosen < 0) {
        notices_.ShowWarning(ChooseItemWarning);
        return;
    }
    const int32_t c = GetFromList(List2, chosen);
    const std::string w = EntryWord();
    if (IsInLayout(c)) {
        notices_.ShowWarning("This " + w + " is used in the layout, so you cannot delete it.");
        return;
    }
    if (!notices_.AskYesNo("Deleting " + w + " " + state_.Document.LayoutDisplayText(c) + "\r\n\r\n" +
                           "Are you sure you want to permanently delete this " + w + "?"))
        return;
    DeleteEntry(c);
    state_.Document.PortalChanged = true;
}

void EditLay::ClearUnusedEntries() {
    const std::string w = EntryWord();
    if (!notices_.AskYesNo("Permanently delete all unused " + w + "s?")) return;
    int i = 0;
    while (i < List2->count()) {
        const int32_t c = GetFromList(List2, i);
        if (IsInLayout(c)) {
            ++i;
            continue;
        }
        // A deleted entry leaves List2 filled again without it, so the next one stands at i;
        // a refused one stays and is stepped over.
        if (!DeleteEntry(c)) ++i;
        state_.Document.PortalChanged = true;
    }
}

}  // namespace kiv
