#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <string>
#include <vector>

#include "layout_editor/ListIcons.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kiv {

struct AppState;
struct ListEntry;
class Notices;
class Platform;

// The layout editor. List1 is a working copy of the portal's layout, written back on OK only;
// List2 shows the portal's links or buttons or one of the libraries. Commands that create,
// copy, edit or delete links, buttons and labels change the document at once.
class EditLay : public QDialog {
    Q_OBJECT
public:
    EditLay(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    // Checks the links of the library, in the window of the layer above that can; without it the
    // Link Library offers no check.
    std::function<void()> CheckLibraryLinks;

    QGroupBox* Frame1;
    QRadioButton* optLinks;
    QRadioButton* optButtons;
    QRadioButton* optLinkLib;
    QRadioButton* optButtonLib;
    QLabel* Label2;
    QLabel* lblItem;
    QListWidget* List2;
    QPushButton* cmdEdit2;
    QPushButton* cmdNew2;
    QPushButton* cmdDelete2;
    QPushButton* cmdClear2;
    QPushButton* cmdCheckLinks;
    QLabel* lblCategory;
    QComboBox* cboCategory;
    QPushButton* cmdAdd;
    QLabel* Label1;
    QListWidget* List1;
    QPushButton* cmdHigher;
    QPushButton* cmdLower;
    QPushButton* cmdEdit;
    QPushButton* cmdText;
    QPushButton* cmdSpace;
    QPushButton* cmdCol;
    QPushButton* cmdDelete;
    QPushButton* cmdClear;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

public slots:
    // Cancel, Esc and the close box: asks before dropping changes to the layout.
    void reject() override;

private:
    void BuildControls();
    void ConnectCommands();

    // Lists
    void FillLayoutList();
    void FillLinks();
    void FillButtons();
    void FillLinkLibrary(int k);
    void FillButtonLibrary(int k);
    void FillLibraryList(int tableCount, const std::vector<ListEntry>& entries, int k);
    void FillEntryList(const std::vector<ListEntry>& entries);
    void FillCategories();
    QIcon IconOfEntry(int32_t code);
    void EnableTableCommands(bool on);
    void AddListEntry(QListWidget* list, const std::string& text, int32_t code);
    void InsertListEntry(QListWidget* list, const std::string& text, int32_t code, int position);
    void SetListEntry(QListWidget* list, const std::string& text, int32_t code, int position);
    int32_t GetFromList(QListWidget* list, int position);
    void RefreshEntryList(int32_t code);
    void RenewLayoutTexts(int32_t code);
    void ChooseTable();
    void ChooseCategory(int index);

    // Layout commands
    void Add();
    int InsertionPoint() const;
    void Higher();
    void Lower();
    void ExchangeWithSelected(int offset);
    void EditLayoutEntry();
    void NewLabel();
    void InsertBreak(int32_t code, const std::string& noSelectionWarning);
    void DeleteLayoutEntry();
    void ClearLayout();
    void Save();

    // Entry commands
    void EditEntry();
    void NewEntry();
    void DeleteChosenEntry();
    void ClearUnusedEntries();
    bool IsInLayout(int32_t code) const;
    bool DeleteEntry(int32_t code);  // false when the code names no button or link
    std::string EntryWord() const;

    // Runs the item dialog on a code; true when it closed with OK.
    bool RunEditItem(int32_t code);

    AppState& state_;
    Notices& notices_;
    Platform& platform_;

    bool LayoutSaved = false;
    bool LayoutChanged = false;
    int CategoryIndex = 0;
    ListIcons icons_;
};

}  // namespace kiv
