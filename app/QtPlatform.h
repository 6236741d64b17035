#pragma once

#include <QPointer>

#include "session/Platform.h"

namespace kiv {

struct AppState;
class HelpWindow;

// The desktop behind Platform: XDG folders, xdg-open, the program's help window, the start
// sound and the primary screen.
class QtPlatform : public Platform {
public:
    explicit QtPlatform(const AppState& state);
    ~QtPlatform() override;

    std::string CommonDataFolder() override;
    std::string DesktopFolder() override;
    std::string FindBrowser() override;
    bool StartDetached(const std::string& program, const std::string& argument, std::string& error) override;
    void ShowHelp(int contextId) override;
    void CloseAllHelp() override;
    void PlaySound(const std::string& wavPath) override;
    ScreenTwips ScreenSize() override;

private:
    const AppState& state_;
    QPointer<HelpWindow> help_;
};

}  // namespace kiv
