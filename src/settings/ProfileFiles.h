#pragma once

#include <string_view>

#include "platform/ProfileStore.h"

namespace drovan::settings {

inline constexpr std::string_view SettingsFile = "settings.ini";   // sections "Main", "Shortcuts"
inline constexpr std::string_view LocationsFile = "locations.ini"; // section "WarpLocs"

// Stores the chosen game release ("v1.0" or "v1.1") as "GTA3Version" in section "Main".
// A failed write is ignored: the selection it belongs to stands.
inline void SaveGameRelease(platform::ProfileStore& profile, std::string_view releaseText) {
    profile.write(SettingsFile, "Main", "GTA3Version", releaseText);
}

} // namespace drovan::settings
