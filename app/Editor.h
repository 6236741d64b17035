#pragma once

#include <string>

#include "app/Portal1.h"
#include "app/QtPlatform.h"
#include "gui/QtNotices.h"
#include "session/AppState.h"

namespace kiv {

// The running program: its state, its messages and desktop services, and the main window,
// started and shown. Made once the QApplication exists. A file given is edited instead of the
// default portal.
class Editor {
public:
    explicit Editor(const std::string& fileToOpen = "");

private:
    AppState state_;
    QtNotices notices_;
    QtPlatform platform_;
    Portal1 window_;
};

}  // namespace kiv
