#pragma once

#include <functional>

#include "app/ConsoleState.h"
#include "platform/ProfileStore.h"

namespace drovan::settings {

// Reads the persisted options once at start-up.
class SettingsStore {
public:
    // `selectRelease` selects an entry of the release list as a click would (raising its handler).
    SettingsStore(platform::ProfileStore& profile, app::ConsoleState& state,
                  std::function<void(int entry)> selectRelease)
        : profile_(profile), state_(state), selectRelease_(std::move(selectRelease)) {}

    void LoadSettings();

private:
    platform::ProfileStore& profile_;
    app::ConsoleState& state_;
    std::function<void(int)> selectRelease_;
};

} // namespace drovan::settings
