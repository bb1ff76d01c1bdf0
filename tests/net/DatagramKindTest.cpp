/*
 * Checks how a received datagram is routed: text when it begins with two 0x7C bytes, a binary sync
 * packet otherwise, including when empty or one byte long. Bytes after the bars do not matter, so
 * a binary packet starting with those two bytes takes the text path with its NULs, and its type
 * still reads as 0x7C7C.
 */
#include "net/DatagramKind.h"

#include "net/ControlMessage.h"
#include "net/SyncPacket.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace drovan::net {
namespace {

// Converts ints to bytes so packets can be written as lists of numbers.
std::vector<std::byte> bytes(std::initializer_list<int> values) {
    std::vector<std::byte> result;
    for (int value : values)
        result.push_back(static_cast<std::byte>(value));
    return result;
}

TEST(ClassifyDatagram, OnlyTwoLeadingBarsMakeText) {
    struct {
        std::vector<std::byte> datagram;
        DatagramKind kind;
    } const cases[] = {
        {{}, DatagramKind::Sync},
        {bytes({0x7C}), DatagramKind::Sync}, // one byte is always a packet
        {bytes({0x02}), DatagramKind::Sync},
        {bytes({0x7C, 0x7C}), DatagramKind::Control},
        {bytes({0x7C, 0x00, 0x7C}), DatagramKind::Sync},
        {bytes({0x20, 0x7C, 0x7C}), DatagramKind::Sync},
        // Binary content behind the bars is still text.
        {bytes({0x7C, 0x7C, 0x02, 0x00, 0xFF, 0x00, 0x9D}), DatagramKind::Control},
        {BuildGameRequest(), DatagramKind::Sync},
        {BuildStateUpdate({}), DatagramKind::Sync},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datagram.size());
        EXPECT_EQ(ClassifyDatagram(c.datagram), c.kind);
    }
}

// Both type bytes are 0x7C, so the little-endian int16 is 0x7C7C; DatagramText keeps every byte,
// so the length equals the datagram's.
TEST(ClassifyDatagram, BinaryBehindBarsIsReadAsText) {
    // A packet whose type happens to be 0x7C7C goes down the text path, NULs and all.
    auto datagram = bytes({0x7C, 0x7C, 0x4F, 0x4B, 0x7C, 0x7C, 0x00, 0xFF, 0x7C, 0x7C});
    ASSERT_EQ(ClassifyDatagram(datagram), DatagramKind::Control);
    const std::string_view text = DatagramText(datagram);
    ASSERT_EQ(text.size(), datagram.size());

    ControlMessage message;
    ASSERT_TRUE(SplitControlMessage(text, message));
    EXPECT_EQ(message.command, "OK");
    EXPECT_EQ(message.fields[0], std::string("\x00\xFF", 2));
    EXPECT_EQ(ReadInt16(datagram, 0), std::int16_t{0x7C7C});
}

} // namespace
} // namespace drovan::net
