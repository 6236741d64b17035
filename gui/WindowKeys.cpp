/*
 * Adds the keys that desktop users expect. It binds F1 to the platform's help topic, makes Enter
 * press buttons through one event filter type, and chains the tab order. EnterPresses either
 * presses a fixed button or whichever button it is watching.
 */
#include "gui/WindowKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "session/Platform.h"

namespace kiv {
namespace {

bool IsPlainEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad flag is masked off, so the numeric keypad's Enter counts as plain.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Presses the given button, or the watched one when none is given.
class EnterPresses : public QObject {
public:
    EnterPresses(QObject* parent, QPushButton* button) : QObject(parent), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsPlainEnter(event)) return false;
        QPushButton* button = button_ ? button_ : qobject_cast<QPushButton*>(watched);
        if (button && button->isEnabled()) button->click();
        // Every plain Enter is consumed, even when no enabled button is pressed, so it never
        // reaches the widget as a line break.
        return true;
    }

private:
    QPushButton* button_;
};

}  // namespace

void AddHelpKey(QWidget& window, Platform& platform, int helpContextId) {
    // The shortcut belongs to the window, so it works wherever the focus is inside it.
    auto* key = new QShortcut(QKeySequence::HelpContents, &window);
    QObject::connect(key, &QShortcut::activated, &window,
                     [&platform, helpContextId] { platform.ShowHelp(helpContextId); });
}

void LetEnterPressButtons(QWidget& window) {
    // One filter, owned by the window, serves all its buttons. With no button given, it presses
    // whichever button received the key.
    auto* filter = new EnterPresses(&window, nullptr);
    for (QPushButton* button : window.findChildren<QPushButton*>()) button->installEventFilter(filter);
}

void MakeEnterPress(QWidget* textBox, QPushButton* button) {
    textBox->installEventFilter(new EnterPresses(textBox, button));
}

void SetTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        // Each widget is chained to the one before it; a list shorter than two changes nothing.
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

}  // namespace kiv
