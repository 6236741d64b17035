// Any bytes as kiv.ini: the settings reader, and behind it the version 1.01 portal reader for a
// file that begins with 723. The settings written from what was read read back whole and give
// the same bytes again; so does the portal a version 1.01 file brought.

#include "fuzz/FuzzInput.h"
#include "session/AppState.h"
#include "session/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kiv;
    SilentNotices notices;
    AppState state;
    if (ReadSettingsText(state, fuzz::InputText(data, size), notices) == SettingsConverted)
        fuzz::RequirePortalRoundTrip(state.Document);

    const std::string bytes = fuzz::FileBytes(SettingsFileText(state));
    AppState again;
    fuzz::Require(ReadSettingsText(again, bytes, notices) == SettingsRead,
                  "the settings file written reads back whole");
    fuzz::Require(fuzz::FileBytes(SettingsFileText(again)) == bytes,
                  "the settings read back are written as the same bytes");
    return 0;
}
