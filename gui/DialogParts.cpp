#include "gui/DialogParts.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/Platform.h"
#include "gui/WindowKeys.h"

namespace kiv {

StandardButtons MakeStandardButtons(QDialog& dialog, Platform& platform, int helpContextId,
                                    std::function<void()> save) {
    StandardButtons buttons{new QPushButton("&OK", &dialog), new QPushButton("&Cancel", &dialog),
                            new QPushButton("&Help", &dialog)};
    buttons.Save->setDefault(true);
    QObject::connect(buttons.Save, &QPushButton::clicked, &dialog, std::move(save));
    QObject::connect(buttons.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(buttons.Help, &QPushButton::clicked, &dialog,
                     [&platform, helpContextId] { platform.ShowHelp(helpContextId); });
    AddHelpKey(dialog, platform, helpContextId);
    return buttons;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons) column->addWidget(button);
    column->addStretch();
    return column;
}

void SetUpFixedDialog(QDialog& dialog, const QString& caption) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    LetEnterPressButtons(dialog);
}

}  // namespace kiv
