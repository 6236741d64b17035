#pragma once

#include <QDialog>

#include "base/Notices.h"
#include "session/AppState.h"
#include "session/Platform.h"

class QLabel;
class QListView;
class QPushButton;

namespace kiv {

// Custom Font: picks the custom face from the fonts installed for the screen and writes it into
// the document on its own OK.
class OptFonts : public QDialog {
    Q_OBJECT
public:
    OptFonts(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);
    // Offers the given faces in place of the installed ones.
    OptFonts(AppState& state, Notices& notices, Platform& platform, const QStringList& faces,
             QWidget* parent = nullptr);

    QLabel* Label4;
    QLabel* Label2;
    QListView* lstNew;
    QLabel* Label1;
    QLabel* lblSample;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

private:
    void ShowSample(const QString& name);
    void Save();

    AppState& state_;
    Notices& notices_;
};

}  // namespace kiv
