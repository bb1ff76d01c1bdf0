/*
 * Builds the binary sync packets at fixed lengths, with fields at the offsets declared in the
 * header, and reads single fields back out of received packets. Each builder starts from a
 * zero-filled vector, so every byte it does not write is sent as 0. That covers the trailer and
 * the unused tails of the game request and the death notice. Readers check bounds first and return
 * nullopt rather than reading past the end. MinimumLength tells a receiver how many bytes a type
 * needs before its fields are read.
 */
#include "net/SyncPacket.h"

#include <algorithm>

namespace drovan::net {

namespace {

// Little-endian by shifts, so the layout does not depend on the host's byte order or alignment.
void putUint16(std::vector<std::byte>& packet, std::size_t offset, std::uint16_t value) {
    // Low byte first: type 91 (0x005B) is written as 0x5B, then 0x00.
    packet[offset] = static_cast<std::byte>(value & 0xFFu);
    packet[offset + 1] = static_cast<std::byte>(value >> 8);
}

void putUint32(std::vector<std::byte>& packet, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        packet[offset + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFFu);
}

void putType(std::vector<std::byte>& packet, PacketType type) {
    putUint16(packet, 0, static_cast<std::uint16_t>(type));
}

void putInt32(std::vector<std::byte>& packet, std::size_t offset, std::int32_t value) {
    putUint32(packet, offset, static_cast<std::uint32_t>(value));
}

// Each vector takes 12 bytes. For example, Move at 26 fills 26..37 and ends exactly where Turn
// starts at 38.
void putVector(std::vector<std::byte>& packet, std::size_t offset,
               const std::array<std::uint32_t, 3>& bits) {
    for (std::size_t i = 0; i < bits.size(); ++i)
        putUint32(packet, offset + 4 * i, bits[i]);
}

// The subtraction is done only after offset <= size is checked, so offset + width can never
// overflow. For example, offset 101 with width 4 on 103 bytes gives 103 - 101 = 2 < 4, so false.
bool fits(std::span<const std::byte> packet, std::size_t offset, std::size_t width) {
    return offset <= packet.size() && packet.size() - offset >= width;
}

std::uint32_t getUint32(std::span<const std::byte> packet, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::to_integer<std::uint32_t>(packet[offset + i]) << (8 * i);
    return value;
}

constexpr std::int32_t StateKeyOffset = 100;

} // namespace

// StateUpdate needs 98 + 4 = 102 bytes, one short of its 103-byte length because the trailer is
// never read. AttackNotice needs 6 + 4 = 10 and DeathNotice 2 + 4 = 6.
std::size_t MinimumLength(PacketType type) {
    switch (type) {
    case PacketType::StateUpdate:
        return StateOffset::Relay3 + 4;
    case PacketType::AttackNotice:
        return AttackOffset::Victim + 4;
    case PacketType::DeathNotice:
        return DeathOffset::PlayerId + 4;
    case PacketType::ChatBreak:
    case PacketType::GameRequest:
        break;
    }
    return 2;
}

std::vector<std::byte> BuildGameRequest() {
    std::vector<std::byte> packet(GameRequestLength);
    putType(packet, PacketType::GameRequest);
    return packet;
}

std::vector<std::byte> BuildStateUpdate(const LocalState& state) {
    std::vector<std::byte> packet(StateUpdateLength);
    // The key follows the type: id 5 is sent as 105, and id -1 wraps to 99.
    putType(packet, PacketType::StateUpdate);
    // Unsigned so that an id near the top of the range wraps instead of overflowing.
    putUint32(packet, StateOffset::Key,
              static_cast<std::uint32_t>(state.playerId) + std::uint32_t{StateKeyOffset});
    putVector(packet, StateOffset::PositionX, state.position);
    putInt32(packet, StateOffset::Relay1, state.relay1);
    putInt32(packet, StateOffset::Relay2, state.relay2);
    putVector(packet, StateOffset::Move, state.move);
    putVector(packet, StateOffset::Turn, state.turn);
    putVector(packet, StateOffset::Right, state.right);
    putVector(packet, StateOffset::Forward, state.forward);
    putVector(packet, StateOffset::CarPosition, state.carPosition);
    putVector(packet, StateOffset::Up, state.up);
    putInt32(packet, StateOffset::Relay3, state.relay3);
    return packet;
}

std::vector<std::byte> BuildAttackNotice(std::int32_t attackerId, std::int32_t victimRecord,
                                         std::span<const std::byte> stateUpdate) {
    std::vector<std::byte> packet(AttackNoticeLength);
    putType(packet, PacketType::AttackNotice);
    putInt32(packet, AttackOffset::Attacker, attackerId);
    putInt32(packet, AttackOffset::Victim, victimRecord);
    // Nothing is copied unless the update reaches past offset 18. The slice ends at 102 or at the
    // update's end, whichever comes first. A 60-byte update therefore fills 18..59 and leaves
    // 60..101 at 0. Bytes 10..17 and the trailer are always 0.
    if (stateUpdate.size() > AttackOffset::Copied) {
        const auto copied = stateUpdate.subspan(
            AttackOffset::Copied,
            std::min(stateUpdate.size(), AttackOffset::Trailer) - AttackOffset::Copied);
        std::ranges::copy(copied, packet.begin() + AttackOffset::Copied);
    }
    return packet;
}

std::vector<std::byte> BuildDeathNotice(std::int32_t playerId) {
    std::vector<std::byte> packet(DeathNoticeLength);
    putType(packet, PacketType::DeathNotice);
    putInt32(packet, DeathOffset::PlayerId, playerId);
    return packet;
}

// The two bytes are combined as unsigned, then reinterpreted, so 0xFF 0xFF reads as -1 and 0x5B
// 0x00 as 91.
std::optional<std::int16_t> ReadInt16(std::span<const std::byte> packet, std::size_t offset) {
    if (!fits(packet, offset, 2)) return std::nullopt;
    const auto low = std::to_integer<std::uint16_t>(packet[offset]);
    const auto high = std::to_integer<std::uint16_t>(packet[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::optional<std::int32_t> ReadInt32(std::span<const std::byte> packet, std::size_t offset) {
    if (!fits(packet, offset, 4)) return std::nullopt;
    // The four bytes are assembled as unsigned and then cast, so FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(getUint32(packet, offset));
}

// Returns the raw bits unconverted; the caller reinterprets them as a float if it needs one.
std::optional<std::uint32_t> ReadFloatBits(std::span<const std::byte> packet, std::size_t offset) {
    if (!fits(packet, offset, 4)) return std::nullopt;
    return getUint32(packet, offset);
}

} // namespace drovan::net
