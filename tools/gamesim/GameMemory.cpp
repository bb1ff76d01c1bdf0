#include "GameMemory.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace drovan::gamesim {

namespace {

namespace cells = game::ExchangeCells;
namespace character = game::CharacterRecord;

// The pools must end at or below 2^31; their starts are tried from 0x10000000 upward in 16 MiB
// steps.
constexpr GameAddress TwoGiB = GameAddress{1} << 31;
constexpr GameAddress LowPoolSearchStart = 0x10000000;
constexpr GameAddress LowPoolSearchStep = 0x01000000;

GameAddress pageSize() {
    static const auto size = static_cast<GameAddress>(::sysconf(_SC_PAGESIZE));
    return size;
}

GameAddress pageDown(GameAddress address) {
    // With 4096-byte pages, 0x1234 rounds down to 0x1000 and up to 0x2000, while 0x2000 stays
    // 0x2000 both ways.
    return address - address % pageSize();
}
GameAddress pageUp(GameAddress address) {
    return pageDown(address + pageSize() - 1);
}

std::string hex(GameAddress address) {
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << address;
    return text.str();
}

void* mapAt(GameAddress start, std::size_t size) {
    void* wanted = reinterpret_cast<void*>(static_cast<std::uintptr_t>(start));
    void* got = ::mmap(wanted, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    // MAP_FIXED_NOREPLACE makes the call fail rather than replace an existing mapping, so an
    // address already in use ends here with errno set.
    if (got == MAP_FAILED) return nullptr;
    if (got != wanted) { // a kernel without MAP_FIXED_NOREPLACE took it as a mere hint
        ::munmap(got, size);
        // Reports the same errno a refused fixed mapping gives, so mapFixed's message reads alike
        // on either kind of kernel.
        errno = EEXIST;
        return nullptr;
    }
    return got;
}

// The pages under every fixed address the console may touch, in both releases, merged.
std::vector<std::pair<GameAddress, GameAddress>> fixedPageRanges() {
    const auto v10 = game::MemoryMap::forRelease(game::GameRelease::v1_0);
    const auto v11 = game::MemoryMap::forRelease(game::GameRelease::v1_1);
    std::vector<std::pair<GameAddress, GameAddress>> ranges{
        {v10.PlayerPointerCell, v10.PlayerPointerCell + 4},
        {v11.PlayerPointerCell, v11.PlayerPointerCell + 4},
        {v10.TextLineBuffer, v10.TextLineBuffer + game::TextLineBytes},
        {v11.TextLineBuffer, v11.TextLineBuffer + game::TextLineBytes},
        {cells::First, cells::First + 4 * cells::Count},
    };
    for (auto& [start, end] : ranges) {
        start = pageDown(start);
        end = pageUp(end);
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<GameAddress, GameAddress>> merged;
    for (const auto& range : ranges) {
        // Ranges that overlap or touch after page rounding become one, since a second fixed
        // mapping of a page already mapped would be refused: [0x1000,0x2000) and [0x2000,0x3000)
        // give [0x1000,0x3000).
        if (!merged.empty() && range.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

} // namespace

GameMemory::GameMemory(game::GameRelease release)
    : release_(release), map_(game::MemoryMap::forRelease(release)) {
    // A throwing constructor does not run the destructor, so the catch below unmaps whatever was
    // mapped so far before rethrowing.
    try {
        for (const auto& [start, end] : fixedPageRanges())
            mapFixed(start, static_cast<std::size_t>(end - start));

        // Record 36 ends exactly where the no-access page begins.
        const GameAddress recordBytes = character::Size * character::Count;
        // With 4096-byte pages and 0x1234 record bytes, 0x3000 bytes are mapped, the guard page
        // starts at pool+0x2000 and the records at pool+0xDCC.
        const GameAddress poolBytes = pageUp(recordBytes);
        const GameAddress pool = mapBelow2GiB(static_cast<std::size_t>(poolBytes + pageSize()));
        if (::mprotect(reinterpret_cast<void*>(static_cast<std::uintptr_t>(pool + poolBytes)),
                       static_cast<std::size_t>(pageSize()), PROT_NONE) != 0)
            throw MappingError("cannot protect the page after the character records");
        characters_ = pool + poolBytes - recordBytes;

        vehicles_ = mapBelow2GiB(static_cast<std::size_t>(pageUp(VehicleStride * VehicleSlots)));
    } catch (...) {
        for (const Mapping& mapping : mappings_)
            ::munmap(reinterpret_cast<void*>(static_cast<std::uintptr_t>(mapping.start)),
                     mapping.size);
        throw;
    }
}

GameMemory::~GameMemory() {
    for (const Mapping& mapping : mappings_)
        ::munmap(reinterpret_cast<void*>(static_cast<std::uintptr_t>(mapping.start)), mapping.size);
}

void GameMemory::mapFixed(GameAddress start, std::size_t size) {
    if (mapAt(start, size) == nullptr)
        throw MappingError("cannot map the game's memory at " + hex(start) + " (" +
                           std::strerror(errno) + ")");
    // Recorded only after success, so cleanup never unmaps a range this object did not map.
    mappings_.push_back({start, size});
}

GameAddress GameMemory::mapBelow2GiB(std::size_t size) {
    for (GameAddress start = LowPoolSearchStart; start + size <= TwoGiB;
         start += LowPoolSearchStep) {
        if (mapAt(start, size) != nullptr) {
            mappings_.push_back({start, size});
            return start;
        }
    }
    throw MappingError("no free address range below 2 GiB for the game's records");
}

GameAddress GameMemory::characterRecord(int k) const {
    return characters_ + character::Size * static_cast<GameAddress>(k);
}

GameAddress GameMemory::vehicleRecord(int slot) const {
    return vehicles_ + VehicleStride * static_cast<GameAddress>(slot);
}

GameAddress GameMemory::noAccessPage() const {
    return characterRecord(character::Count);
}

void* GameMemory::at(GameAddress address, std::size_t size) const {
    // The returned pointer is the address itself, since each mapping sits at the game address it
    // stands for; the second test rejects an access that overlaps the no-access page by even one
    // byte.
    for (const Mapping& mapping : mappings_)
        if (address >= mapping.start && address + size <= mapping.start + mapping.size &&
            !(address + size > noAccessPage() && address < noAccessPage() + pageSize()))
            return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
    // Only this program computes the addresses it touches itself; one outside is a bug here.
    std::abort();
}

std::int32_t GameMemory::readInt32(GameAddress address) const {
    std::int32_t value = 0;
    // memcpy rather than a cast keeps unaligned addresses well defined, and at() has checked all
    // four bytes.
    std::memcpy(&value, at(address, sizeof value), sizeof value);
    return value;
}

void GameMemory::writeInt32(GameAddress address, std::int32_t value) {
    std::memcpy(at(address, sizeof value), &value, sizeof value);
}

float GameMemory::readFloat(GameAddress address) const {
    float value = 0;
    std::memcpy(&value, at(address, sizeof value), sizeof value);
    return value;
}

void GameMemory::writeFloat(GameAddress address, float value) {
    std::memcpy(at(address, sizeof value), &value, sizeof value);
}

std::uint16_t GameMemory::readCell(GameAddress address) const {
    std::uint16_t value = 0;
    std::memcpy(&value, at(address, sizeof value), sizeof value);
    return value;
}

} // namespace drovan::gamesim
