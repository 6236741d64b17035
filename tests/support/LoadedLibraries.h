#pragma once

#include <QByteArray>

#include "support/TempFolder.h"

namespace kiv::testing {

// Every file mapped into this process now, as the system lists them: a library loaded only on
// demand shows here once, and only once, something asked for it.
inline QByteArray LoadedLibraries() { return QByteArray::fromStdString(ReadBytes("/proc/self/maps")); }

}  // namespace kiv::testing
