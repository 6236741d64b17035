#pragma once

#include <QDialog>

#include "base/Notices.h"
#include "gui/PageDraft.h"
#include "session/AppState.h"
#include "session/Platform.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kiv {

// Edit The Portal Footer: the footer text and its one link. Reset offers the maker's credit line.
class EditFoot : public QDialog, public PageDraft {
    Q_OBJECT
public:
    EditFoot(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    void ApplyDraft(PortalDocument& copy) const override;

    QLabel* Label1;
    QPlainTextEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QLabel* lblURL;
    QLineEdit* Text3;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QPushButton* cmdDefault;

private:
    void Reset();
    void Commit();

    AppState& state_;
    Notices& notices_;
};

}  // namespace kiv
