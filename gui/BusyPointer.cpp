/*
 * Shows the wait pointer from a command's steps: Started starts the clock, Going shows the pointer
 * once NoticedAfterMs have passed, and Finished restores it only if it was shown.
 */
#include "gui/BusyPointer.h"

#include <QApplication>
#include <utility>

namespace kiv {

void BusyPointer::operator()(BusyStep step) {
    switch (step) {
    case BusyStep::Started: since_.start(); break;
    case BusyStep::Going:
        if (!shown_ && since_.isValid() && since_.elapsed() >= NoticedAfterMs) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            shown_ = true;
        }
        break;
    case BusyStep::Finished:
        if (std::exchange(shown_, false)) QApplication::restoreOverrideCursor();
        since_.invalidate();
        break;
    }
}

}  // namespace kiv
