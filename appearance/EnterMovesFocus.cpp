/*
 * Installs a key filter on the source widget that swallows Enter and Return and gives the focus to
 * the target; other events pass on.
 */
#include "appearance/EnterMovesFocus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kiv {
namespace {

class EnterFilter : public QObject {
public:
    // Parented to the source, so the filter is deleted together with the widget it watches.
    EnterFilter(QWidget* source, QWidget* target) : QObject(source), target_(target) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        target_->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QWidget* target_;
};

}  // namespace

void MakeEnterMoveFocus(QWidget* source, QWidget* target) {
    source->installEventFilter(new EnterFilter(source, target));
}

}  // namespace kiv
