#pragma once

#include <QApplication>

namespace kiv {

class Notices;

// The editor's application object. An exception that leaves an event handler or a slot would
// end the program without a word and lose every unsaved change; here it is reported, the
// command it interrupted stops, and the program goes on with the portal it had.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv, Notices& notices);

    bool notify(QObject* receiver, QEvent* event) override;

    // Call inside a catch block: says that the last command stopped, and why, and takes away
    // the busy pointer that the command may have left.
    void ReportCurrentException() noexcept;

private:
    Notices& notices_;
};

}  // namespace kiv
