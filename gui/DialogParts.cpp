/*
 * Builds the pieces dialogs share: a default button, the OK, Cancel and Help trio, a column for
 * the right edge, and the window set-up with its caption, title bar flags and Enter key.
 * SetUpFixedDialog reads dialog.layout(), so the layout must be set before it is called.
 */
#include "gui/DialogParts.h"

#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/WindowKeys.h"
#include "session/Platform.h"

namespace kiv {
namespace {

// The dialog owns the button as its parent, and because the dialog is the connection's context,
// `run` is dropped with the dialog.
QPushButton* MakeDefaultButton(QDialog& dialog, const QString& caption, std::function<void()> run) {
    auto* button = new QPushButton(caption, &dialog);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog, std::move(run));
    return button;
}

// CloseOnly gives CustomizeWindowHint, so the title bar shows only the title and the close button
// named below.
Qt::WindowFlags TitleBarFlags(TitleBar titleBar) {
    // Without CustomizeWindowHint Qt adds the window menu to any title bar.
    const Qt::WindowFlags menu =
        titleBar == TitleBar::CloseAndMenu ? Qt::WindowSystemMenuHint : Qt::CustomizeWindowHint;
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | menu;
}

void SetUpDialog(QDialog& dialog, const QString& caption, Qt::WindowFlags flags) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(flags);
    LetEnterPressButtons(dialog);
}

}  // namespace

StandardButtons MakeStandardButtons(QDialog& dialog, Platform& platform, int helpContextId, std::function<void()> save,
                                    const QString& saveCaption) {
    StandardButtons buttons{MakeDefaultButton(dialog, saveCaption, std::move(save)),
                            new QPushButton("&Cancel", &dialog), new QPushButton("&Help", &dialog)};
    QObject::connect(buttons.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // `platform` is captured by reference, so it must outlive the dialog.
    QObject::connect(buttons.Help, &QPushButton::clicked, &dialog,
                     [&platform, helpContextId] { platform.ShowHelp(helpContextId); });
    AddHelpKey(dialog, platform, helpContextId);
    return buttons;
}

QPushButton* MakeOkButton(QDialog& dialog, Platform& platform, int helpContextId) {
    QPushButton* ok = MakeDefaultButton(dialog, "&OK", [&dialog] { dialog.accept(); });
    AddHelpKey(dialog, platform, helpContextId);
    return ok;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons) column->addWidget(button);
    // The stretch keeps the buttons together at the top of the column when the dialog is taller
    // than they are.
    column->addStretch();
    return column;
}

void SetUpFixedDialog(QDialog& dialog, const QString& caption, TitleBar titleBar) {
    SetUpDialog(dialog, caption, TitleBarFlags(titleBar) | Qt::MSWindowsFixedSizeDialogHint);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void SetUpSizableDialog(QDialog& dialog, const QString& caption) {
    SetUpDialog(dialog, caption, TitleBarFlags(TitleBar::CloseAndMenu));
}

}  // namespace kiv
