#pragma once

#include <cstdint>
#include <string_view>

namespace drovan::app {

// Values the main window holds that the user does not see.
struct ConsoleState {
    static constexpr std::string_view ProgramVersion = "3";
    static constexpr std::string_view ProgramBuild = "5291127-G";
    static constexpr std::string_view ProgramTitle = "GTA3:Drovan"; // title of untitled boxes

    std::uint32_t SyncInterval = 0;     // ms; 18 once start-up selects connection type 1
    std::uint32_t HotkeyInterval = 100; // ms, 10..500: the period of tmrConsole
    bool Feedback = false;
    bool LoadingSettings = false;    // raised while the settings select the stored release
    bool LinkConfirmed = false;      // the server's first ping of this session has come
    bool GameStartSignalled = false; // 2 written into SessionStartCell for this session
    std::int32_t ownId = 0;          // the player id the server assigned
};

} // namespace drovan::app
