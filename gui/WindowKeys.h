#pragma once

#include <initializer_list>

class QPushButton;
class QWidget;

namespace kiv {

class Platform;

// The keys a desktop user expects in every window.

// F1 shows the window's own help topic, wherever the focus is inside the window.
void AddHelpKey(QWidget& window, Platform& platform, int helpContextId);

// Enter or Return on a focused push button presses it, as Space does. Covers the buttons the
// window holds when called, so call it once the window is built.
void LetEnterPressButtons(QWidget& window);

// Enter or Return in a text box presses `button` instead of breaking the line: for boxes whose
// text is one value (a path, a description) even where it wraps over several lines.
void MakeEnterPress(QWidget* textBox, QPushButton* button);

// Tab visits the widgets in this order, where the window's building order differs from the
// screen's.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

}  // namespace kiv
