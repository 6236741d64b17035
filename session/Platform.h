#pragma once

#include <cstdint>
#include <string>

namespace kiv {

struct ScreenTwips {
    int32_t Width = 0;
    int32_t Height = 0;
};

// The outside world: known folders, the browser, help, sound and the screen. The editor uses
// the desktop implementation; tests use a fake that records what would have been started.
class Platform {
public:
    virtual ~Platform() = default;

    // The shared data location ($XDG_DATA_HOME or ~/.local/share), without a trailing "/";
    // "" when there is none.
    virtual std::string CommonDataFolder() = 0;
    // The user's desktop folder without a trailing "/"; "" when it does not exist.
    virtual std::string DesktopFolder() = 0;
    // The program that opens web pages (xdg-open on PATH); "" when there is none.
    virtual std::string FindBrowser() = 0;
    // Starts program with one argument, detached and without a shell. On failure returns false
    // with the system's description.
    virtual bool StartDetached(const std::string& program, const std::string& argument, std::string& error) = 0;
    virtual void ShowHelp(int contextId) = 0;
    virtual void CloseAllHelp() = 0;
    virtual void PlaySound(const std::string& wavPath) = 0;
    virtual ScreenTwips ScreenSize() = 0;
};

}  // namespace kiv
