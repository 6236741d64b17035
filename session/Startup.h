#pragma once

#include <string>

#include "session/AppState.h"
#include "session/Platform.h"

namespace kiv {

class Notices;

// Smallest normal size of the main window, in twips.
inline constexpr int32_t MinWindowWidth = 6615;
inline constexpr int32_t MinWindowHeight = 3930;

// The folder of the shipped data files, ending in "/": the executable's own folder when it
// holds kivlib1.zel (a build tree), else ../share/lumora-portal/ beside it (an installed program).
std::string AppFolderFor(const std::string& executableFolder);

// The data folder within the shared data location: + "ZEL/KIV/".
std::string DataFolderWithin(const std::string& commonDataFolder);

// The data folder as the environment names it, for a program without windows:
// $XDG_DATA_HOME (else ~/.local/share) + "ZEL/KIV/".
std::string DataFolderFromEnvironment();

// The shared data location + "ZEL/KIV/", made when it is missing. When there is none, or it
// cannot be made: "The standard data folder does not exist." and the program folder.
std::string GetDataFolder(const std::string& appFolder, Platform& platform, Notices& notices);

// Copies a settings file left in the program folder into the data folder, unless the data
// folder has one already.
void CopyOldIniFile(const std::string& oldDir, const std::string& newDir, Notices& notices);

// The remembered placement made to fit the screen: at least the smallest size, never above or
// left of the screen, and moved back so its far edge lies on the screen (a window larger than
// the screen gets a negative position). Any state but normal becomes maximized.
WindowPlacement PlaceWithinScreen(WindowPlacement placement, ScreenTwips screen);

}  // namespace kiv
