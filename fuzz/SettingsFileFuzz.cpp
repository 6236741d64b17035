// Any bytes as kiv.ini: the settings reader, and behind it the version 1.01 portal reader for a
// file that begins with 723. Whatever was read is written again.

#include "app/AppState.h"
#include "app/SettingsFile.h"
#include "fuzz/FuzzInput.h"
#include "portal/PortalFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kiv::fuzz::InputFile input;
    kiv::fuzz::SilentNotices notices;
    kiv::AppState state;
    kiv::ReadSettings(state, input.Hold(data, size), notices);
    kiv::WritePortalFile(state.Document, kiv::fuzz::DiscardPath, notices);
    kiv::WriteSettings(state, kiv::fuzz::DiscardPath, notices);
    return 0;
}
