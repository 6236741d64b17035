#include "app/WindowFrame.h"

#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

namespace kiv {
namespace {

// Waits until the window stands framed in its normal state, then fits it once: the frame's
// top left corner at the wanted place and the inside as large as leaves the frame the wanted
// size. Before the window manager has framed it, a window's frame is not known.
class FitOnceFramed : public QObject {
public:
    FitOnceFramed(QWidget& window, const QRect& outer) : QObject(&window), window_(window), outer_(outer) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show &&
            type != QEvent::WindowStateChange)
            return false;
        if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return false;
        const QSize frame = window_.frameGeometry().size() - window_.size();
        if (frame.isNull()) return false;  // not framed yet, or no window manager
        window_.removeEventFilter(this);
        deleteLater();
        window_.resize(outer_.size() - frame);
        window_.move(outer_.topLeft());  // a framed window's position is its frame's
        return false;
    }

private:
    QWidget& window_;
    QRect outer_;
};

}  // namespace

int WidthForTitle(const QWidget& window) {
    QFont titleFont = window.font();  // title bars mostly show it bold
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int iconAndButtons = 7 * metrics.height();
    return metrics.horizontalAdvance(window.windowTitle()) + iconAndButtons;
}

QRect OuterGeometry(const QWidget& window) { return window.frameGeometry(); }

void PlaceOuter(QWidget& window, const QRect& outer, bool maximized) {
    window.setWindowState(Qt::WindowNoState);  // so the bounds below are the normal ones
    window.resize(outer.size());
    window.move(outer.topLeft());
    new FitOnceFramed(window, outer);
    if (maximized) window.setWindowState(Qt::WindowMaximized);
}

}  // namespace kiv
