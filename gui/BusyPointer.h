#pragma once

#include <QElapsedTimer>

#include "session/PortalSession.h"

namespace kiv {

// The wait pointer of a command that has run for a quarter of a second: a save that ends sooner
// changes nothing on screen, and does not pay for loading the pointer theme (the first wait
// pointer of a run costs as much as the save itself).
class BusyPointer {
public:
    void operator()(BusyStep step);

private:
    static constexpr qint64 NoticedAfterMs = 250;
    QElapsedTimer since_;
    bool shown_ = false;
};

}  // namespace kiv
