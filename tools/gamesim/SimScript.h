#pragma once

#include "GameWorld.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drovan::gamesim {

// A player without a person: decides each frame's controls and actions, so tests and benchmarks
// get a moving game.
class SimScript {
public:
    virtual ~SimScript() = default;
    virtual Controls nextFrame(GameWorld& world) = 0;

    // "walk": walks a square for ever. "drive": walks to the nearest parked car, gets in and
    // drives in circles. nullptr for any other name.
    static std::unique_ptr<SimScript> named(std::string_view name);
    static std::vector<std::string> names();
};

} // namespace drovan::gamesim
