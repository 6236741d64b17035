/*
 * Gives a dialog its caption, a title bar offering only Close, and a size fixed by its layout,
 * which must already be set.
 */
#include "appearance/FixedDialog.h"

#include <QDialog>
#include <QLayout>

namespace kiv {

void SetUpFixedDialog(QDialog& dialog, const QString& caption) {
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace kiv
