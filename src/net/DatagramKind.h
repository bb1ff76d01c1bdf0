#pragma once

#include <cstddef>
#include <span>

namespace drovan::net {

enum class DatagramKind { Control, Sync };

// A datagram whose first two bytes are "||" is a text message; anything else, a one-byte datagram
// included, is a binary packet.
DatagramKind ClassifyDatagram(std::span<const std::byte> bytes);

} // namespace drovan::net
