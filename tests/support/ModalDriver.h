#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kiv::testing {

// Answers the next modal dialog: call before the click that opens it. The action runs once
// the dialog is the active modal widget; it should accept() or reject() it.
inline void WhenModalOpens(std::function<void(QWidget*)> action, int waitedMs = 0) {
    QTimer::singleShot(10, [action = std::move(action), waitedMs]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            action(modal);
        } else if (waitedMs < 5000) {
            WhenModalOpens(std::move(action), waitedMs + 10);
        }
    });
}

// Closes whatever modal widget is still open after timeoutMs, so a wrong step fails the test
// instead of hanging it. Keep the returned timer alive for the test's duration.
inline QTimer* StartModalWatchdog(QObject* owner, int timeoutMs = 10000) {
    auto* timer = new QTimer(owner);
    timer->setInterval(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, [] {
        while (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
            QApplication::processEvents();
            if (QApplication::activeModalWidget() == modal) break;
        }
    });
    timer->start();
    return timer;
}

}  // namespace kiv::testing
