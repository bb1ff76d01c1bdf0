#pragma once

#include "app/ConsoleState.h"
#include "platform/ProfileStore.h"
#include "settings/ShortcutEntry.h"
#include "settings/WarpLocation.h"

#include <functional>
#include <vector>

namespace drovan::settings {

// Reads the persisted options once at start-up. The release written back later goes through
// SaveGameRelease (settings/ProfileFiles.h).
class SettingsStore {
public:
    static constexpr std::uint32_t MinHotkeyInterval = 10;  // ms
    static constexpr std::uint32_t MaxHotkeyInterval = 500; // ms

    // `selectRelease` selects an entry of the release list as a click would (raising its handler).
    SettingsStore(platform::ProfileStore& profile, app::ConsoleState& state,
                  std::function<void(int entry)> selectRelease)
        : profile_(profile), state_(state), selectRelease_(std::move(selectRelease)) {}

    // Reads every key in its fixed order. A step that fails is skipped and loading goes on; nothing
    // is reported and nothing escapes.
    void LoadSettings() noexcept;

    const std::vector<WarpLocation>& warpLocations() const { return warpLocations_; }
    const std::vector<ShortcutEntry>& shortcuts() const { return shortcuts_; }

private:
    void readInterval();
    void readFeedback();
    void readRelease();
    void readWarpLocations();
    void readShortcuts();
    ShortcutEntry readShortcut(int n) const;

    platform::ProfileStore& profile_;
    app::ConsoleState& state_;
    std::function<void(int)> selectRelease_;
    std::vector<WarpLocation> warpLocations_;
    std::vector<ShortcutEntry> shortcuts_;
};

} // namespace drovan::settings
