/*
 * Catches any exception that escapes event delivery, so a failing handler is reported instead of
 * ending the run. ReportCurrentException clears every stacked busy cursor, rethrows to read the
 * message, and shows it through Notices.
 */
#include "app/GuardedApplication.h"

#include <exception>
#include <iostream>
#include <string>

#include "base/Notices.h"
#include "base/TextFile.h"

namespace kiv {
namespace {

constexpr const char* Heading = "An unexpected error stopped the last command:";

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv, Notices& notices)
    : QApplication(argc, argv), notices_(notices) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        // The event counts as unhandled.
        return false;
    }
}

void GuardedApplication::ReportCurrentException() noexcept {
    while (overrideCursor()) restoreOverrideCursor();
    const char* detail = "unknown error";
    try {
        // Rethrows the exception being handled, so this must run inside a catch block; outside
        // one, std::terminate is called.
        throw;
    } catch (const std::exception& error) {
        detail = error.what();  // lives on in the caller's catch block
    } catch (...) {}
    try {
        notices_.ShowError(Heading + std::string(CRLF) + detail);
    } catch (...) {
        // Keeps noexcept when Notices itself throws.
        std::cerr << Heading << ' ' << detail << '\n';  // not even a message box could be shown
    }
}

}  // namespace kiv
