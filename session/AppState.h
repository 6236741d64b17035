#pragma once

#include <cstdint>
#include <string>

#include "library/LibraryTables.h"
#include "portal/PortalDocument.h"
#include "session/MRUlist.h"

namespace kiv {

// The window's remembered normal bounds and state, in twips.
struct WindowPlacement {
    int32_t Width = 0;
    int32_t Height = 0;
    int16_t State = 2;  // 0 normal, 1 minimized, 2 maximized
    int32_t Left = 0;
    int32_t Top = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The program's whole state: made once in main() (or by a test) and handed by reference to
// the windows and routines that use it.
struct AppState {
    PortalDocument Document;
    LibraryTables Library;

    std::string AppFolder;   // shipped data files; ends in "/"
    std::string DataFolder;  // settings, default portal, backup; ends in "/"
    std::string HelpFilePath;
    bool SoundOn = true;
    WindowPlacement Placement;
    std::string Quote = "\"";
    MRUlist RecentFiles;
    int16_t SelectedSlot = 0;  // object chosen last in the custom colours or fonts dialog
    int16_t EditItemCode = 0;  // layout code handed to the item dialog
};

}  // namespace kiv
