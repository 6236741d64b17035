#pragma once

#include <array>
#include <string>

#include "session/MRUlist.h"

namespace kiv {

// Captions of the File menu's recent entries 0..3 for the list: the newest file first with
// the access key 1, in the last entries of the four. An entry without a file gets "" (the menu
// leaves it as it was: entries are never hidden again).
std::array<std::string, 4> RecentCaptions(const MRUlist& recentFiles);

// The file a recent entry opens: its caption from the fourth character on ("&1 " dropped).
std::string RecentEntryPath(const std::string& caption);

}  // namespace kiv
