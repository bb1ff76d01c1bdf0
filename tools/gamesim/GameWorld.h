#pragma once

#include "GameMemory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drovan::gamesim {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// What the player (a person at the keyboard or a script) asks for in one frame.
struct Controls {
    float forward = 0; // -1 back .. 1 ahead
    float turn = 0;    // -1 right .. 1 left
};

// The game side of the stand-in game, played on its own memory: the local player, who walks or
// drives; the parked cars; the cars of remote players, which keep moving by the move vector the
// console writes; and the exchange cells the game side fills. The memory is the only state that
// the console can see, so everything it may read or write lives there and is read back each frame.
class GameWorld {
public:
    static constexpr int FramesPerSecond = 50;
    static constexpr Vec3 StartPosition{100.0f, 200.0f, 15.0f};
    static constexpr float StartHealth = 100.0f;
    static constexpr float RemoteHealth = 9000.0f; // remote players' characters; a hit lowers it
    static constexpr float HitHealth = 8900.0f;
    static constexpr std::int32_t HitSignal = 999;
    static constexpr int ParkedCars = 4;
    static constexpr std::array<std::int32_t, ParkedCars> ParkedModels{90, 92, 110, 116};

    explicit GameWorld(GameMemory& memory);

    // The pointer cell turns from 0 (menu) to the local player's record.
    void startGame();
    bool inProgress() const;

    void step(const Controls& controls);

    // Into the nearest parked car within reach, or out of the car.
    void enterOrLeaveCar();
    void hurt(float amount);
    void die();
    void respawn();
    // Marks a remote player's character as hit: the first remote record that has a position (or
    // record 1), below the remote health, and the hit signal for the console.
    void hitRemotePlayer();

    GameMemory& memory() { return memory_; }
    const GameMemory& memory() const { return memory_; }

    Vec3 playerPosition() const;
    float playerHeading() const { return heading_; }
    float playerHealth() const;
    bool inVehicle() const;
    std::optional<int> drivenCar() const; // vehicle slot
    Vec3 carPosition(int slot) const;
    float carHeading(int slot) const;
    std::int32_t carModel(int slot) const;
    bool isRemoteCar(int slot) const { return slot >= FirstRemoteCarSlot; }
    // A remote player's vehicle slot; record k (1..35) owns slot k + 3.
    static int remoteCarSlot(int record) { return record + FirstRemoteCarSlot - 1; }
    Vec3 characterPosition(int record) const;
    float characterHealth(int record) const;
    std::int32_t cell(game::GameAddress address) const { return memory_.readInt32(address); }
    // The on-screen line: 16-bit cells up to the first 0 or all 64, in UTF-8.
    std::string textLine() const;

private:
    static constexpr int FirstRemoteCarSlot = ParkedCars;

    void writeCarPlacement(int slot, Vec3 position, float heading);
    void moveOnFoot(const Controls& controls);
    void drive(int slot, const Controls& controls);
    void moveRemoteCars();
    void fillExchangeCells();
    Vec3 readVec3(game::GameAddress address) const;
    void writeVec3(game::GameAddress address, Vec3 value);
    game::GameAddress player() const { return memory_.characterRecord(0); }

    GameMemory& memory_;
    float heading_ = 0; // on foot; a car keeps its heading in its placement block
    float carSpeed_ = 0;
    int hitSignalFrames_ = 0;
};

} // namespace drovan::gamesim
