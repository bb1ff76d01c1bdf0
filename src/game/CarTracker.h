#pragma once

#include "game/GameLink.h"

#include <cstdint>

namespace drovan::game {

// The tick of `tmrFindCar`: keeps `LocalCar`, the car the local player drives or last drove, and
// puts back the model word of a car the player has left when it changed while the player had it.
class CarTracker {
public:
    explicit CarTracker(GameLink& link) : link_(link) {}

    void tick();

    std::int32_t SavedModelWord() const { return SavedModelWord_; }
    std::int32_t foundCar() const { return foundCar_; }

private:
    void putBack(std::int32_t car);

    GameLink& link_;
    std::int32_t SavedModelWord_ = 0; // the model word of LocalCar when it was found
    std::int32_t foundCar_ = 0;       // the car of the last tick that saw the player in one
    std::int32_t putBackWord_ = 0;    // what the last put back read; a failed read compares it
    std::uint32_t carGeneration_ = 0; // the process LocalCar was found in
};

} // namespace drovan::game
