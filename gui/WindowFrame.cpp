#include "gui/WindowFrame.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kiv {
namespace {

// Waits until the window stands framed in its normal state, then fits it once: the frame's
// top left corner at the wanted place and the inside as large as leaves the frame the wanted
// size. Before the window manager has framed it a window's frame is not known, and a window
// restored from maximized gets its normal bounds in a few steps: the fit waits until the
// window has been still for a moment.
class FitOnceFramed : public QObject {
public:
    FitOnceFramed(QWidget& window, const QRect& outer) : QObject(&window), window_(window), outer_(outer) {
        settled_.setSingleShot(true);
        settled_.setInterval(50);
        connect(&settled_, &QTimer::timeout, this, &FitOnceFramed::Fit);
        window.installEventFilter(this);
        // A window manager that puts the inside where it was asked sends no move when it frames
        // the window; the window's first exposure on screen comes after the framing.
        window.winId();
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose ||
            type == QEvent::WindowStateChange)
            settled_.start();
        return false;
    }

private:
    void Fit() {
        if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
        // Asked of the window system each time: the widget's own idea of its frame may be older.
        const QMargins margins = window_.windowHandle()->frameMargins();
        const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
        if (frame.isNull()) {  // not framed yet: look again in a moment, for a while
            if (++looks_ < 40) settled_.start();
            return;
        }
        window_.removeEventFilter(this);
        window_.windowHandle()->removeEventFilter(this);
        deleteLater();
        // One request for place and size, so no step between them meets a stale frame.
        window_.windowHandle()->setGeometry(
            QRect(outer_.topLeft() + QPoint(margins.left(), margins.top()), outer_.size() - frame));
    }

    QWidget& window_;
    QRect outer_;
    QTimer settled_;
    int looks_ = 0;
};

}  // namespace

int WidthForTitle(const QWidget& window) {
    // Title bars mostly show the title in bold, about a tenth wider; measured in the window's
    // own font, which is loaded already.
    const QFontMetrics metrics(window.font());
    const int iconAndButtons = 7 * metrics.height();
    return metrics.horizontalAdvance(window.windowTitle()) * 11 / 10 + iconAndButtons;
}

QRect OuterGeometry(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameGeometry() : window.frameGeometry();
}

void PlaceOuter(QWidget& window, const QRect& outer, bool maximized) {
    // A fit still waiting (for a window that started maximized) would undo this placing.
    const QObjectList children = window.children();
    for (QObject* child : children)
        if (auto* pending = dynamic_cast<FitOnceFramed*>(child)) delete pending;
    window.setWindowState(Qt::WindowNoState);  // so the bounds below are the normal ones
    window.resize(outer.size());
    window.move(outer.topLeft());
    new FitOnceFramed(window, outer);
    if (maximized) window.setWindowState(Qt::WindowMaximized);
}

}  // namespace kiv
