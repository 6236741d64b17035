#pragma once

#include <QPlainTextEdit>

namespace kiv {

// The multi-line text box of every window. Qt 6.4 crashes when it pastes clipboard data that
// lists no format at all, which is what an X11 desktop gives for an empty clipboard or
// selection (Ctrl+V, Shift+Insert, a middle click); every paste and drop passes through
// here, and only data that holds text goes on to Qt.
class PlainTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace kiv
