#pragma once

#include <QRect>

class QWidget;

namespace kiv {

// A top-level window's bounds as the user sees them: the outer window with its title bar and
// border (the frame the window manager draws), not only the area inside it.

// The outer bounds of the window in its normal (not maximized) state.
QRect OuterGeometry(const QWidget& window);

// Places the window, before it is shown, so that its outer bounds become `outer` in the normal
// state, and maximizes it when asked. The frame's size is known only once the window manager
// has framed the window, so the inside is fitted then; a window that starts maximized is
// fitted when it is first restored.
void PlaceOuter(QWidget& window, const QRect& outer, bool maximized);

// How wide the window must be for the window manager to show its whole title beside the
// title bar's icon and buttons.
int WidthForTitle(const QWidget& window);

}  // namespace kiv
