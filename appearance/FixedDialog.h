#pragma once

class QDialog;
class QString;

namespace kiv {

// Gives an appearance dialog its caption and a fixed size with a title bar that offers only
// Close. Call once the dialog's layout is complete. Escape presses Cancel, as a QDialog
// rejects on Escape; the dialog centres on its owner when it opens.
void SetUpFixedDialog(QDialog& dialog, const QString& caption);

}  // namespace kiv
