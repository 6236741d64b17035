#pragma once

#include <string>
#include <vector>

#include "portal/NewPortal.h"
#include "session/AppState.h"
#include "support/FakePlatform.h"
#include "support/RecordingNotices.h"

namespace kiv::testing {

// What a dialog test hands to the dialog: a new portal, recorded notices and a fake platform.
struct DialogFixture {
    AppState state;
    RecordingNotices notices;
    FakePlatform platform;

    void Renew() {
        state = AppState{};
        ResetToDefaults(state.Document);
        notices = RecordingNotices{};
        platform = FakePlatform{};
    }
    std::vector<std::string> Warnings() const { return notices.Texts(RecordingNotices::Kind::Warning); }
};

}  // namespace kiv::testing
