/*
 * Lets paste and drop through only when the data exists and holds text; anything else is ignored.
 */
#include "gui/PlainTextBox.h"

#include <QMimeData>

namespace kiv {

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (canInsertFromMimeData(source)) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace kiv
