#pragma once

// The one place where the game's addresses, record offsets and widths live. Nothing else in the
// console writes a literal game address.

#include "platform/GameProcess.h"

#include <cstdint>
#include <optional>

namespace drovan::game {

using platform::GameAddress;

enum class GameRelease { v1_0, v1_1 };

// The game keeps addresses in 32-bit words; a word read as int32 names the unsigned address.
constexpr GameAddress addressOf(std::int32_t word) {
    return static_cast<std::uint32_t>(word);
}

// The two addresses that differ between releases; both 0 before a release is selected, so every
// access through them fails.
struct MemoryMap {
    GameAddress PlayerPointerCell = 0; // 4 bytes: address of the local player's CharacterRecord
    GameAddress TextLineBuffer = 0;    // 64 cells of 16 bits: the line the game shows on screen

    static constexpr MemoryMap forRelease(GameRelease release) {
        return release == GameRelease::v1_0 ? MemoryMap{0x9412F0, 0x86B888}
                                            : MemoryMap{0x6FB1C8, 0x86B838};
    }
};

inline constexpr int TextLineCells = 64;
inline constexpr int TextLineBytes = TextLineCells * 2;
// The word written first into the line buffer of release v1.0 only.
inline constexpr std::int32_t TextLineMarkV1_0 = 8192;

// Eleven int32 cells, the same in both releases, shared with the game-side counterpart.
namespace ExchangeCells {
inline constexpr GameAddress RemoteIndexCell = 0x74B260;
inline constexpr GameAddress AttackerCell = 0x74B264;
inline constexpr GameAddress VictimCell = 0x74B268;
inline constexpr GameAddress AttackSignalCell = 0x74B26C;
inline constexpr GameAddress RelayOut1 = 0x74B270;
inline constexpr GameAddress RelayOut2 = 0x74B274;
inline constexpr GameAddress RelayIn1 = 0x74B278;
inline constexpr GameAddress RelayIn2 = 0x74B27C;
inline constexpr GameAddress RelayOut3 = 0x74B280;
inline constexpr GameAddress RelayIn3 = 0x74B284;
inline constexpr GameAddress SessionStartCell = 0x74B288;

inline constexpr GameAddress First = RemoteIndexCell;
inline constexpr int Count = 11;
} // namespace ExchangeCells

// Offsets inside a character's record; records lie one after another, 1520 bytes apart.
namespace CharacterRecord {
inline constexpr GameAddress Size = 1520;
inline constexpr GameAddress PositionX = 52;
inline constexpr GameAddress PositionY = 56;
inline constexpr GameAddress PositionZ = 60;
inline constexpr GameAddress Vehicle = 368;   // address of the VehicleRecord the character is in
inline constexpr GameAddress Health = 704;    // float
inline constexpr GameAddress InVehicle = 788; // int32, bit 0 set: in a vehicle
inline constexpr std::int32_t InVehicleBit = 1;

inline constexpr int LocalPlayer = 0;
inline constexpr int FirstRemote = 1; // the remote player with id n owns record n + 1
inline constexpr int LastRemote = 35;
inline constexpr int RelayRecord = 36; // positions of remote players on foot
inline constexpr int Count = 37;
} // namespace CharacterRecord

// Offsets inside the 60-byte placement block (orientation and position).
namespace PlacementBlock {
inline constexpr GameAddress Size = 60;
inline constexpr GameAddress RightX = 0;
inline constexpr GameAddress FlagsWord = 12;
inline constexpr GameAddress ForwardX = 16;
inline constexpr GameAddress ForwardFourth = 28;
inline constexpr GameAddress UpX = 32;
inline constexpr GameAddress UpFourth = 44;
inline constexpr GameAddress PositionX = 48;
} // namespace PlacementBlock

// Offsets inside a vehicle's record.
namespace VehicleRecord {
inline constexpr GameAddress Placement = 4;  // the PlacementBlock
inline constexpr GameAddress ModelWord = 92; // int32; 0..149 is the model number
inline constexpr std::int32_t LastModel = 149;
inline constexpr GameAddress MoveX = 120;
inline constexpr GameAddress MoveY = 124;
inline constexpr GameAddress MoveZ = 128;
inline constexpr GameAddress TurnX = 132;
inline constexpr GameAddress TurnY = 136;
inline constexpr GameAddress TurnZ = 140;
inline constexpr GameAddress Size = 144; // the part of the record the console touches

// A field of the vehicle whose address word is `car` (as read from a character's vehicle cell).
constexpr GameAddress field(std::int32_t car, GameAddress offset) {
    return addressOf(car) + offset;
}

// The float -0.05 that nudges a car down when its model word is put back.
inline constexpr std::uint32_t PutBackMoveZBits = 0xBD4CCCCD;
} // namespace VehicleRecord

// Addresses of the local player's record, computed once per new record address P.
struct PlayerAddresses {
    GameAddress P = 0;
    GameAddress PositionX = 0, PositionY = 0, PositionZ = 0;
    GameAddress Vehicle = 0;
    GameAddress Health = 0;
    GameAddress InVehicle = 0;

    static constexpr PlayerAddresses forRecord(GameAddress p) {
        return {p,
                p + CharacterRecord::PositionX,
                p + CharacterRecord::PositionY,
                p + CharacterRecord::PositionZ,
                p + CharacterRecord::Vehicle,
                p + CharacterRecord::Health,
                p + CharacterRecord::InVehicle};
    }

    // The start of character record k (0 the local player, 36 the relay record).
    constexpr GameAddress record(int k) const {
        return P + CharacterRecord::Size * static_cast<GameAddress>(k);
    }
};

} // namespace drovan::game
