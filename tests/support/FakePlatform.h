#pragma once

#include <string>
#include <utility>
#include <vector>

#include "session/Platform.h"

namespace kiv::testing {

// Records what the program would have started, shown or played; nothing leaves the test.
class FakePlatform : public Platform {
public:
    std::string dataFolder;     // "" means: no shared data location
    std::string desktopFolder;  // "" means: no desktop
    std::string browser = "/usr/bin/xdg-open";
    bool startSucceeds = true;
    ScreenTwips screen{19200, 14400};  // 1280 x 960 pixels at 96 dpi

    std::vector<std::pair<std::string, std::string>> started;  // program, argument
    std::vector<int> helpShown;
    int helpClosed = 0;
    std::vector<std::string> soundsPlayed;

    std::string CommonDataFolder() override { return dataFolder; }
    std::string DesktopFolder() override { return desktopFolder; }
    std::string FindBrowser() override { return browser; }
    bool StartDetached(const std::string& program, const std::string& argument, std::string& error) override {
        if (!startSucceeds) {
            error = "No such file or directory";
            return false;
        }
        started.emplace_back(program, argument);
        return true;
    }
    void ShowHelp(int contextId) override { helpShown.push_back(contextId); }
    void CloseAllHelp() override { ++helpClosed; }
    void PlaySound(const std::string& wavPath) override { soundsPlayed.push_back(wavPath); }
    ScreenTwips ScreenSize() override { return screen; }
};

}  // namespace kiv::testing
