#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QDialog;
class QPushButton;
class QVBoxLayout;

namespace kiv {

class Platform;

// The pieces every dialog is built from.

// OK, Cancel and Help. OK is the default button and runs `save`, which accepts the dialog
// when it may close; Cancel rejects (as Escape does); Help and F1 show the dialog's topic.
// A dialog whose OK does more than store the page's settings names it for its work
// ("&Import").
struct StandardButtons {
    QPushButton* Save;
    QPushButton* Cancel;
    QPushButton* Help;
};
StandardButtons MakeStandardButtons(QDialog& dialog, Platform& platform, int helpContextId, std::function<void()> save,
                                    const QString& saveCaption = "&OK");

// OK alone, for a dialog that only tells something: it closes the dialog, as Escape does, and
// F1 shows the dialog's topic.
QPushButton* MakeOkButton(QDialog& dialog, Platform& platform, int helpContextId);

// The buttons one under the other, for the dialog's right edge.
QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons);

// The title bar's offer besides the title: Close alone, or Close with the window menu as well.
enum class TitleBar { CloseOnly, CloseAndMenu };

// Gives the dialog its caption, its title bar and a fixed size, and lets Enter press its
// focused button. Call once its layout is complete. A dialog with an owner opens centred on it.
void SetUpFixedDialog(QDialog& dialog, const QString& caption, TitleBar titleBar = TitleBar::CloseOnly);

// The same for a dialog the user may resize, whose title bar offers Close and the window menu.
void SetUpSizableDialog(QDialog& dialog, const QString& caption);

}  // namespace kiv
