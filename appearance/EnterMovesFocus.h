#pragma once

#include <QObject>

class QWidget;

namespace kiv {

// Enter or Return pressed in `source` is consumed and moves the focus to `target` instead of
// pressing the dialog's default button.
void MakeEnterMoveFocus(QWidget* source, QWidget* target);

}  // namespace kiv
