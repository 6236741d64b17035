#pragma once

#include <functional>
#include <initializer_list>

class QDialog;
class QPushButton;
class QString;
class QVBoxLayout;

namespace kiv {

class Platform;

// The pieces every appearance dialog is built from.

// OK, Cancel and Help. OK is the default button and runs `save`, which accepts the dialog
// when it may close; Cancel rejects (as Escape does); Help and F1 show the dialog's topic.
struct StandardButtons {
    QPushButton* Save;
    QPushButton* Cancel;
    QPushButton* Help;
};
StandardButtons MakeStandardButtons(QDialog& dialog, Platform& platform, int helpContextId,
                                    std::function<void()> save);

// The buttons one under the other, for the dialog's right edge.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons);

// Gives the dialog its caption and a fixed size with a title bar that offers only Close, and
// lets Enter press its focused button. Call once its layout is complete. A dialog with an
// owner opens centred on it.
void SetUpFixedDialog(QDialog& dialog, const QString& caption);

}  // namespace kiv
