#pragma once

#include "game/MemoryMap.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace drovan::gamesim {

using game::GameAddress;

// Thrown when the game's memory cannot be laid out, e.g. because one of its fixed addresses is
// already taken in this process.
class MappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The memory of the stand-in game, at the addresses the real game uses: the pages holding both
// releases' pointer cells and text buffers and the exchange cells, the 37 character records and a
// pool of vehicle records, all below 2 GiB so that every address fits the game's 32-bit words.
// The page right after the last character record has no access, as a page beyond a real pool
// might, so a read past the records fails instead of returning zeros.
class GameMemory {
public:
    static constexpr int VehicleSlots = 40;
    static constexpr GameAddress VehicleStride = 1024;

    explicit GameMemory(game::GameRelease release);
    ~GameMemory();
    GameMemory(const GameMemory&) = delete;
    GameMemory& operator=(const GameMemory&) = delete;

    game::GameRelease release() const { return release_; }
    const game::MemoryMap& map() const { return map_; }

    // Record k of the character pool (0 the local player, 36 the relay record).
    GameAddress characterRecord(int k) const;
    GameAddress vehicleRecord(int slot) const;
    // The first byte after the character records: the start of the no-access page.
    GameAddress noAccessPage() const;

    std::int32_t readInt32(GameAddress address) const;
    void writeInt32(GameAddress address, std::int32_t value);
    float readFloat(GameAddress address) const;
    void writeFloat(GameAddress address, float value);
    std::uint16_t readCell(GameAddress address) const;

private:
    struct Mapping {
        GameAddress start;
        std::size_t size;
    };

    void* at(GameAddress address, std::size_t size) const;
    void mapFixed(GameAddress start, std::size_t size);
    GameAddress mapBelow2GiB(std::size_t size);

    game::GameRelease release_;
    game::MemoryMap map_;
    std::vector<Mapping> mappings_;
    GameAddress characters_ = 0;
    GameAddress vehicles_ = 0;
};

} // namespace drovan::gamesim
