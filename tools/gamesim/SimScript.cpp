/*
 * Provides two scripted players behind SimScript, picked by name through SimScript::named. Each
 * call to nextFrame returns the controls for one game frame and may also act on the world
 * directly.
 */
#include "SimScript.h"

#include <cmath>
#include <numbers>

namespace drovan::gamesim {

namespace {

// Straight for two seconds, then a quarter turn on the spot.
class WalkSquare final : public SimScript {
public:
    Controls nextFrame(GameWorld& /*world*/) override {
        // frame_ advances on every call, so the script goes straight for StraightFrames, turns for
        // TurnFrames, and repeats.
        const int phase = frame_++ % (StraightFrames + TurnFrames);
        return phase < StraightFrames ? Controls{1.0f, 0.0f} : Controls{0.0f, 1.0f};
    }

private:
    static constexpr int StraightFrames = 2 * GameWorld::FramesPerSecond;
    static constexpr int TurnFrames = 31; // a quarter turn at the walking turn rate
    int frame_ = 0;
};

class DriveCircles final : public SimScript {
public:
    Controls nextFrame(GameWorld& world) override {
        if (world.inVehicle()) return {1.0f, 0.4f};
        const Vec3 me = world.playerPosition();
        // Heads for car slot 0 only.
        const Vec3 car = world.carPosition(0);
        if (std::hypot(car.x - me.x, car.y - me.y) < 3.0f) {
            // Within 3 units it gets in, and that frame's controls are left at their defaults.
            world.enterOrLeaveCar();
            return {};
        }
        // Turn towards the car, then walk.
        float off = std::atan2(car.y - me.y, car.x - me.x) - world.playerHeading();
        // Wraps the difference into -π..π so it turns the short way: a target of -3 rad with
        // heading 3 gives -6, which wraps to about 0.28, a small left turn.
        off = std::remainder(off, 2.0f * std::numbers::pi_v<float>);
        // Walks only once within 0.06 rad of the car; until then it turns on the spot.
        if (std::abs(off) > 0.06f) return {0.0f, off > 0 ? 1.0f : -1.0f};
        return {1.0f, 0.0f};
    }
};

} // namespace

std::unique_ptr<SimScript> SimScript::named(std::string_view name) {
    if (name == "walk") return std::make_unique<WalkSquare>();
    if (name == "drive") return std::make_unique<DriveCircles>();
    return nullptr;
}

std::vector<std::string> SimScript::names() {
    return {"walk", "drive"};
}

} // namespace drovan::gamesim
