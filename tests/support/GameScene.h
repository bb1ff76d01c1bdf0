#pragma once

#include "game/MemoryMap.h"
#include "support/FakeGameProcess.h"

#include <cstdint>

namespace drovan::test {

// A game in the fake process, laid out where the console looks for it: the selected release's
// pointer cell and text buffer, the exchange cells, the first character records at Player and two
// cars. The game starts with no window and no game in progress.
class GameScene {
public:
    static constexpr platform::GameAddress Player = 0x01000000;
    static constexpr platform::GameAddress CarA = 0x02000000;
    static constexpr platform::GameAddress CarB = 0x02010000;
    // The fake maps byte by byte; the local player's record and the next one are enough here.
    static constexpr platform::GameAddress MappedRecords = 2;

    GameScene(FakeGameProcess& game, std::int32_t processId,
              game::GameRelease release = game::GameRelease::v1_0)
        : pid(processId), map(game::MemoryMap::forRelease(release)), game_(game) {
        using namespace game;
        game.addProcess(pid);
        game.mapRegion(pid, map.PlayerPointerCell, 4);
        game.mapRegion(pid, map.TextLineBuffer, TextLineBytes);
        game.mapRegion(pid, ExchangeCells::First, 4 * ExchangeCells::Count);
        game.mapRegion(pid, Player, CharacterRecord::Size * MappedRecords);
        game.mapRegion(pid, CarA, VehicleRecord::Size);
        game.mapRegion(pid, CarB, VehicleRecord::Size);
    }

    void showWindow() { window = game_.addWindow("GTA3", pid); }
    void closeWindow() {
        game_.removeWindow(window);
        window = 0;
    }
    void minimise(bool minimised) { game_.setMinimised(window, minimised); }

    void beginGame(platform::GameAddress record = Player) {
        game_.pokeInt32(pid, map.PlayerPointerCell, static_cast<std::int32_t>(record));
    }
    void endGame() { game_.pokeInt32(pid, map.PlayerPointerCell, 0); }

    void onFoot() { game_.pokeInt32(pid, Player + game::CharacterRecord::InVehicle, 0); }
    // The bit that tells "in a vehicle", and the vehicle the record points to.
    void inCar(platform::GameAddress car) {
        game_.pokeInt32(pid, Player + game::CharacterRecord::InVehicle, 1);
        game_.pokeInt32(pid, Player + game::CharacterRecord::Vehicle,
                        static_cast<std::int32_t>(car));
    }
    void setModelWord(platform::GameAddress car, std::int32_t word) {
        game_.pokeInt32(pid, car + game::VehicleRecord::ModelWord, word);
    }
    std::int32_t modelWord(platform::GameAddress car) const {
        return game_.peekInt32(pid, car + game::VehicleRecord::ModelWord);
    }

    const std::int32_t pid;
    const game::MemoryMap map;
    platform::WindowHandle window = 0;

private:
    FakeGameProcess& game_;
};

} // namespace drovan::test
