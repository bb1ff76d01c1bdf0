#include "game/GameLink.h"

#include <bit>
#include <cstring>

namespace drovan::game {

namespace {

// The game keeps its values little-endian; so does every machine the console runs on.
static_assert(std::endian::native == std::endian::little);

// The game is a 32-bit process: an address at or beyond 4 GiB (an overflowing record sum) is
// never passed to the platform.
bool fits(GameAddress address, std::size_t size) {
    return address != 0 && address + size <= (GameAddress{1} << 32);
}

} // namespace

bool GameLink::openProcess(std::int32_t processId) {
    closeProcess();
    GameProcess_ = process_.openProcess(processId);
    if (GameProcess_ == 0) return false;
    ++generation_;
    return true;
}

void GameLink::closeProcess() {
    if (GameProcess_ != 0) process_.closeHandle(GameProcess_);
    GameProcess_ = 0;
}

bool GameLink::readBytes(GameAddress address, std::span<std::byte> target) {
    if (GameProcess_ == 0 || !fits(address, target.size())) return false;
    return process_.readMemory(GameProcess_, address, target);
}

bool GameLink::writeBytes(GameAddress address, std::span<const std::byte> bytes) {
    if (GameProcess_ == 0 || !fits(address, bytes.size())) return false;
    return process_.writeMemory(GameProcess_, address, bytes);
}

bool GameLink::readInt32(GameAddress address, std::int32_t& target) {
    std::array<std::byte, 4> bytes{};
    if (!readBytes(address, bytes)) return false;
    std::memcpy(&target, bytes.data(), bytes.size());
    return true;
}

bool GameLink::writeInt32(GameAddress address, std::int32_t value) {
    std::array<std::byte, 4> bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    return writeBytes(address, bytes);
}

bool GameLink::readFloatBits(GameAddress address, std::uint32_t& target) {
    std::int32_t value = 0;
    if (!readInt32(address, value)) return false;
    target = static_cast<std::uint32_t>(value);
    return true;
}

bool GameLink::writeFloatBits(GameAddress address, std::uint32_t bits) {
    return writeInt32(address, static_cast<std::int32_t>(bits));
}

} // namespace drovan::game
