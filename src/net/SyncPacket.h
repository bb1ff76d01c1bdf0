#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Binary packets: a little-endian int16 type at offset 0, then 32-bit fields at 2, 6, 10, ...
// (unaligned). Floats travel as their bits and are never converted.
namespace drovan::net {

enum class PacketType : std::int16_t {
    ChatBreak = 1,
    StateUpdate = 2,
    AttackNotice = 3,
    DeathNotice = 4,
    GameRequest = 91,
};

// Bytes the receiver needs for each type (up to the end of the last field it reads); 2, the type
// alone, for a type it does not know.
std::size_t MinimumLength(PacketType type);

inline constexpr std::size_t GameRequestLength = 19;
inline constexpr std::size_t StateUpdateLength = 103;
inline constexpr std::size_t AttackNoticeLength = 103;
inline constexpr std::size_t DeathNoticeLength = 19;

// Offsets of the StateUpdate fields.
namespace StateOffset {
inline constexpr std::size_t Key = 2; // sender's player id + 100
inline constexpr std::size_t PositionX = 6, PositionY = 10, PositionZ = 14;
inline constexpr std::size_t Relay1 = 18, Relay2 = 22;
inline constexpr std::size_t Move = 26, Turn = 38, Right = 50, Forward = 62, CarPosition = 74,
                             Up = 86;
inline constexpr std::size_t Relay3 = 98;
inline constexpr std::size_t Trailer = 102;
} // namespace StateOffset

// Offsets of the AttackNotice fields; from Copied to the trailer it repeats the state update.
namespace AttackOffset {
inline constexpr std::size_t Attacker = 2; // attacker's player id
inline constexpr std::size_t Victim = 6;   // victim's record number in the attacker's game
inline constexpr std::size_t Copied = 18;
inline constexpr std::size_t Trailer = 102;
} // namespace AttackOffset

// Offset of the DeathNotice field.
namespace DeathOffset {
inline constexpr std::size_t PlayerId = 2; // the dead player's id
} // namespace DeathOffset

// The local state as the sampler reads it, every float as its bits.
struct LocalState {
    std::int32_t playerId = 0; // without the 100
    std::array<std::uint32_t, 3> position{};
    std::int32_t relay1 = 0, relay2 = 0, relay3 = 0;
    std::array<std::uint32_t, 3> move{}, turn{}, right{}, forward{}, carPosition{}, up{};
};

std::vector<std::byte> BuildGameRequest();
std::vector<std::byte> BuildStateUpdate(const LocalState& state);
// The attack notice carries offsets 18..101 of the state update sent in the same tick; what a
// shorter stateUpdate lacks stays 0.
std::vector<std::byte> BuildAttackNotice(std::int32_t attackerId, std::int32_t victimRecord,
                                         std::span<const std::byte> stateUpdate);
std::vector<std::byte> BuildDeathNotice(std::int32_t playerId);

// Readers at any offset; nullopt when the packet is too short for the field.
std::optional<std::int16_t> ReadInt16(std::span<const std::byte> packet, std::size_t offset);
std::optional<std::int32_t> ReadInt32(std::span<const std::byte> packet, std::size_t offset);
std::optional<std::uint32_t> ReadFloatBits(std::span<const std::byte> packet, std::size_t offset);

} // namespace drovan::net
