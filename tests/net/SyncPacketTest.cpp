/*
 * Checks the binary sync packets: a 19-byte game request of type 91, a 103-byte state update of
 * type 2, a 103-byte attack notice of type 3 that copies the state update's tail, and a 19-byte
 * death notice of type 4. All values are little-endian, and float fields travel as raw 32-bit
 * patterns, so NaN payloads, negative zero and subnormals must come through unchanged. The readers
 * take any offset, aligned or not, and return nullopt when a field would run past the end.
 * MinimumLength gives the shortest packet from which the receiver can read every field of a type.
 */
#include "net/SyncPacket.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace drovan::net {
namespace {

// Float bit patterns that a conversion through float or double would disturb or flush.
constexpr std::uint32_t SignallingNaN = 0x7FA00001;
constexpr std::uint32_t QuietNaNWithPayload = 0xFFC12345;
constexpr std::uint32_t NegativeZero = 0x80000000;
constexpr std::uint32_t Subnormal = 0x00000001;

// vector::at throws on an offset past the end, so a short packet fails the test instead of being
// read out of bounds.
std::uint8_t at(const std::vector<std::byte>& packet, std::size_t offset) {
    return std::to_integer<std::uint8_t>(packet.at(offset));
}

// The four bytes at `offset`, little-endian, composed independently of the readers under test.
std::uint32_t wordAt(const std::vector<std::byte>& packet, std::size_t offset) {
    // Example: bytes 6B 00 00 00 compose to 107.
    return std::uint32_t{at(packet, offset)} | std::uint32_t{at(packet, offset + 1)} << 8 |
           std::uint32_t{at(packet, offset + 2)} << 16 |
           std::uint32_t{at(packet, offset + 3)} << 24;
}

// Checks the half-open range [from, to).
void expectZero(const std::vector<std::byte>& packet, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        EXPECT_EQ(at(packet, i), 0) << "offset " << i;
}

// Every field distinct, so a swapped group or a shifted offset shows.
LocalState distinctState() {
    // Relay fields take -1 and the int32 minimum so that sign handling shows as well as placement.
    LocalState state;
    state.playerId = 7;
    state.position = {0x3F800000, SignallingNaN, NegativeZero};
    state.relay1 = -1;
    state.relay2 = 0x01020304;
    state.relay3 = std::numeric_limits<std::int32_t>::min();
    state.move = {0xA1000001, 0xA1000002, 0xA1000003};
    state.turn = {0xA2000001, 0xA2000002, QuietNaNWithPayload};
    state.right = {0xA3000001, 0xA3000002, 0xA3000003};
    state.forward = {0xA4000001, Subnormal, 0xA4000003};
    state.carPosition = {0xA5000001, 0xA5000002, 0xA5000003};
    state.up = {0xA6000001, 0xA6000002, 0xA6000003};
    return state;
}

TEST(BuildGameRequest, IsTypeFollowedByZeros) {
    const auto packet = BuildGameRequest();
    ASSERT_EQ(packet.size(), 19u);
    EXPECT_EQ(at(packet, 0), 91);
    EXPECT_EQ(at(packet, 1), 0);
    expectZero(packet, 2, 19);
}

// State update layout: type at 0, key at 2, position at 6, relay1 at 18, relay2 at 22, six 12-byte
// groups from 26, relay3 at 98 and a zero byte at 102. Worked example: car position is group 4, so
// its third word sits at 26 + 48 + 8 = 82, and the up group ends at 97, just before relay3.
TEST(BuildStateUpdate, PlacesEveryFieldAtItsOffset) {
    const LocalState state = distinctState();
    const auto packet = BuildStateUpdate(state);
    ASSERT_EQ(packet.size(), 103u);
    EXPECT_EQ(at(packet, 0), 2);
    EXPECT_EQ(at(packet, 1), 0);
    EXPECT_EQ(wordAt(packet, 2), 107u); // id 7 travels as 107
    EXPECT_EQ(at(packet, 102), 0);

    struct Field {
        std::size_t offset;
        std::uint32_t bits;
    };
    std::vector<Field> fields = {
        {6, state.position[0]},
        {10, state.position[1]},
        {14, state.position[2]},
        {18, static_cast<std::uint32_t>(state.relay1)},
        {22, static_cast<std::uint32_t>(state.relay2)},
        {98, static_cast<std::uint32_t>(state.relay3)},
    };
    // Move, turn, right, forward, then the car position before the up vector.
    const std::array<std::uint32_t, 3>* groups[] = {
        &state.move, &state.turn, &state.right, &state.forward, &state.carPosition, &state.up};
    for (std::size_t g = 0; g < 6; ++g)
        for (std::size_t i = 0; i < 3; ++i)
            fields.push_back({26 + 12 * g + 4 * i, (*groups[g])[i]});

    for (const auto& field : fields) {
        EXPECT_EQ(wordAt(packet, field.offset), field.bits) << "offset " << field.offset;
        // ReadFloatBits must return the same bits as the independent wordAt, which shows that no
        // float conversion takes place.
        EXPECT_EQ(ReadFloatBits(packet, field.offset), field.bits) << "offset " << field.offset;
    }
    EXPECT_EQ(ReadInt16(packet, 0), std::int16_t{2});
    EXPECT_EQ(ReadInt32(packet, StateOffset::Key), 107);
    EXPECT_EQ(ReadInt32(packet, StateOffset::Relay1), -1);
    EXPECT_EQ(ReadInt32(packet, StateOffset::Relay3), std::numeric_limits<std::int32_t>::min());
}

// 2147483647 + 100 is 2^31 + 99, which as an int32 is the minimum plus 99.
TEST(BuildStateUpdate, KeyOfLargestIdWrapsInsteadOfOverflowing) {
    // The id comes from the server's "OK", so any int32 can reach the sampler.
    LocalState state;
    state.playerId = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(ReadInt32(BuildStateUpdate(state), StateOffset::Key),
              std::numeric_limits<std::int32_t>::min() + 99);
}

// Attacker and victim travel unchanged, bytes 10 to 17 stay zero, bytes 18 to 101 are copied from
// the state update and byte 102 is zero.
TEST(BuildAttackNotice, RepeatsTheStateUpdateTail) {
    const auto state = BuildStateUpdate(distinctState());
    const auto packet = BuildAttackNotice(7, 4, state);
    ASSERT_EQ(packet.size(), 103u);
    EXPECT_EQ(ReadInt16(packet, 0), std::int16_t{3});
    EXPECT_EQ(ReadInt32(packet, AttackOffset::Attacker), 7); // no 100 added
    EXPECT_EQ(ReadInt32(packet, AttackOffset::Victim), 4);
    expectZero(packet, 10, 18);
    for (std::size_t i = 18; i < 102; ++i)
        EXPECT_EQ(packet[i], state[i]) << "offset " << i;
    EXPECT_EQ(at(packet, 102), 0);
}

// Only the bytes the short update has are copied; here 18 to 29, and from an empty span nothing,
// which leaves zeros from 10 on.
TEST(BuildAttackNotice, ShortStateUpdateLeavesTheRestZero) {
    const auto state = BuildStateUpdate(distinctState());
    const auto fromShort = BuildAttackNotice(1, 2, std::span(state).first(30));
    ASSERT_EQ(fromShort.size(), 103u);
    for (std::size_t i = 18; i < 30; ++i)
        EXPECT_EQ(fromShort[i], state[i]) << "offset " << i;
    expectZero(fromShort, 30, 103);

    const auto fromNothing = BuildAttackNotice(1, 2, {});
    ASSERT_EQ(fromNothing.size(), 103u);
    expectZero(fromNothing, 10, 103);
}

// -3 is written in two's complement as 0xFFFFFFFD, with no 100 added.
TEST(BuildDeathNotice, IsTypeAndIdFollowedByZeros) {
    const auto packet = BuildDeathNotice(-3);
    ASSERT_EQ(packet.size(), 19u);
    EXPECT_EQ(ReadInt16(packet, 0), std::int16_t{4});
    EXPECT_EQ(wordAt(packet, 2), 0xFFFFFFFDu);
    expectZero(packet, 6, 19);
}

// FE FF reads as -2; from offset 1, FF 78 gives 0x78FF; from 2, the word is 0x92345678; offset 3
// shows that an unaligned float word reads the same way.
TEST(SyncPacketReaders, AreLittleEndianAndUnaligned) {
    const std::vector<std::byte> packet = {std::byte{0xFE}, std::byte{0xFF}, std::byte{0x78},
                                           std::byte{0x56}, std::byte{0x34}, std::byte{0x92},
                                           std::byte{0x01}};
    EXPECT_EQ(ReadInt16(packet, 0), std::int16_t{-2});
    EXPECT_EQ(ReadInt16(packet, 1), std::int16_t{0x78FF});
    EXPECT_EQ(ReadInt32(packet, 2), static_cast<std::int32_t>(0x92345678u));
    EXPECT_EQ(ReadFloatBits(packet, 3), 0x01923456u);
}

// A field counts only when it ends within the packet; offsets near the largest size_t must still
// be refused even though offset plus field size would wrap around.
TEST(SyncPacketReaders, RefuseFieldsBeyondTheEnd) {
    const std::vector<std::byte> packet(6);
    constexpr std::size_t huge = std::numeric_limits<std::size_t>::max();
    EXPECT_EQ(ReadInt16(std::span(packet).first(1), 0), std::nullopt); // one-byte datagram
    EXPECT_EQ(ReadInt16(packet, 5), std::nullopt);
    EXPECT_EQ(ReadInt16(packet, 4), std::int16_t{0});
    EXPECT_EQ(ReadInt32(packet, 3), std::nullopt);
    EXPECT_EQ(ReadInt32(packet, 2), 0);
    EXPECT_EQ(ReadFloatBits(packet, 3), std::nullopt);
    EXPECT_EQ(ReadInt32(packet, 7), std::nullopt);
    EXPECT_EQ(ReadInt32(packet, huge), std::nullopt);
    EXPECT_EQ(ReadInt32(packet, huge - 1), std::nullopt);
    EXPECT_EQ(ReadInt16({}, 0), std::nullopt);
}

// Each length is the offset of the last int32 read plus 4: relay3 at 98 gives 102, the victim
// gives 10 and the death notice's id gives 6; unknown types need only the 2-byte type. Each exact
// length must allow that read, and one byte less must not.
TEST(MinimumLength, CoversTheLastFieldEachTypeReads) {
    struct {
        PacketType type;
        std::size_t length;
        std::size_t lastField; // offset of the last int32 the receiver reads; 0 for the type
    } const cases[] = {
        {PacketType::GameRequest, 2, 0},
        {PacketType::ChatBreak, 2, 0},
        {PacketType::StateUpdate, 102, StateOffset::Relay3},
        {PacketType::AttackNotice, 10, AttackOffset::Victim},
        {PacketType::DeathNotice, 6, DeathOffset::PlayerId},
        {static_cast<PacketType>(77), 2, 0},
        {static_cast<PacketType>(-1), 2, 0},
    };
    const std::vector<std::byte> longest(StateUpdateLength);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(MinimumLength(c.type), c.length);
        if (c.lastField == 0) continue;
        const auto exact = std::span(longest).first(c.length);
        EXPECT_TRUE(ReadInt32(exact, c.lastField).has_value());
        EXPECT_FALSE(ReadInt32(exact.first(c.length - 1), c.lastField).has_value());
    }
}

} // namespace
} // namespace drovan::net
