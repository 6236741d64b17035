#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Portal1.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/ModalDriver.h"
#include "support/RecordingNotices.h"
#include "support/TempFolder.h"

namespace kiv::testing {

// The editor's main window with a program folder (holding the sample library), a data folder
// and a desktop of its own, made anew for every test.
struct MainWindowWorld {
    TempFolder app, xdg, desktop;
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;
    std::unique_ptr<Portal1> window;

    MainWindowWorld() {
        state.AppFolder = app.Folder();
        platform.dataFolder = xdg.Path().string();
        platform.desktopFolder = desktop.Path().string();
        std::filesystem::copy_file(Fixture("library/sample-library.zel"), app / "kivlib1.zel");
    }

    std::string DataFolder() const { return xdg.Folder() + "ZEL/KIV/"; }
    void WriteDataFile(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(DataFolder());
        WriteBytes(DataFolder() + name, bytes);
    }
    void NewWindow() {
        window = std::make_unique<Portal1>(state, notices, platform);
        StartModalWatchdog(window.get());
    }
};

}  // namespace kiv::testing
