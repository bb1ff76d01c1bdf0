#pragma once

#include "game/MemoryMap.h"

#include <optional>
#include <string>
#include <vector>

namespace drovan::gamesim {

struct SimOptions {
    game::GameRelease release = game::GameRelease::v1_0;
    std::string script;              // empty: keys only
    bool noGame = false;             // the pointer cell stays 0 until the game is started
    std::optional<int> startAfterMs; // with noGame: start the game by itself after this delay
    bool printReady = false;         // "ready PID" on stdout once the memory and window exist
    bool headless = false;           // memory and game side only, no window
    bool help = false;
};

struct ParsedOptions {
    std::optional<SimOptions> options; // empty when the command line is wrong
    std::string error;
};

ParsedOptions parseSimOptions(const std::vector<std::string>& arguments);
std::string simUsage();

} // namespace drovan::gamesim
