#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace drovan::net {

enum class DatagramKind { Control, Sync };

// A datagram whose first two bytes are "||" is a text message; anything else, a one-byte datagram
// included, is a binary packet.
DatagramKind ClassifyDatagram(std::span<const std::byte> bytes);

// The datagram as text in the single-byte code page: one character per byte, NULs included.
// The view refers to the bytes.
std::string_view DatagramText(std::span<const std::byte> bytes);

} // namespace drovan::net
