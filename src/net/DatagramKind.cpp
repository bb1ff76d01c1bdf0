/*
 * Sorts received datagrams by their first two bytes into text messages or binary packets, and
 * views the bytes as single-byte text without copying.
 */
#include "net/DatagramKind.h"

namespace drovan::net {

DatagramKind ClassifyDatagram(std::span<const std::byte> bytes) {
    constexpr std::byte bar{0x7C}; // '|'
    if (bytes.size() >= 2 && bytes[0] == bar && bytes[1] == bar) return DatagramKind::Control;
    return DatagramKind::Sync;
}

std::string_view DatagramText(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace drovan::net
