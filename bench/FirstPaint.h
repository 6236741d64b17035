#pragma once

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>

namespace kiv::bench {

// Ends the program as soon as its first paint has been delivered and flushed, without the
// teardown, so a run measures start-up to first paint and nothing after it.
class ExitAfterFirstPaint : public QObject {
public:
    ExitAfterFirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {  // after the rest of this paint and its flush
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

}  // namespace kiv::bench
