#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "portal/PortalDocument.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kiv {

struct AppState;
class Notices;
class Platform;

// Edits one button, link or label of the portal, named by state.EditItemCode. OK stores the
// texts at once and marks the portal changed; any other way out sets EditItemCode to -1.
class EditItem : public QDialog {
    Q_OBJECT
public:
    EditItem(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    // A code that names no entry of the portal gets a notice and no dialog.
    int exec() override;

    QLabel* Label1;
    QPlainTextEdit* Text1;
    QLabel* lblURL;
    QLineEdit* txtURL;
    QLabel* lblAddress;  // a button's search address, from which its form is made
    QLineEdit* txtAddress;
    QPushButton* cmdBrowse;
    QLabel* lblIcon;  // the icon the item wears: its site's, or else its monogram
    QLabel* imgIcon;
    QPushButton* cmdChooseIcon;
    QPushButton* cmdRemoveIcon;
    QLabel* lblIconSite;  // who else wears the icon: every link and button of the site
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    void done(int result) override;

private:
    void BuildControls(int helpContextId);
    void LoadEntry();
    void Save();
    bool SaveButtonForm(Button& button);
    void Browse();
    Link IconLink() const;
    void ShowIcon();
    void ChooseIcon();
    void RemoveIcon();
    void SaveIcon(PortalDocument& doc, const Link& iconLink);

    AppState& state_;
    Notices& notices_;
    Platform& platform_;
    bool editable_ = false;
    bool ItemSaved = false;
    QString shownAddress_;  // the address the button's form gave when the dialog opened
    // An icon chosen or removed waits for OK, and then goes to the site the item has by then.
    enum class IconChange { None, Chosen, Removed };
    IconChange iconChange_ = IconChange::None;
    std::string chosenIcon_;  // PNG, as the portal keeps it
};

}  // namespace kiv
