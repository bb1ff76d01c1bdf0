#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/MemoryMap.h"
#include "platform/GameProcess.h"

namespace drovan::game {

// The open game: the one owner of the process handle, and the only way the console reads and
// writes game memory. Every access fails silently when no process is open: a failed read leaves
// its target untouched, a failed write changes nothing.
class GameLink {
public:
    explicit GameLink(platform::GameProcess& process) : process_(process) {}
    ~GameLink() { closeProcess(); }
    GameLink(const GameLink&) = delete;
    GameLink& operator=(const GameLink&) = delete;

    platform::GameProcess& process() { return process_; }

    // Opens the process, closing any handle held before. True when the open succeeded.
    bool openProcess(std::int32_t processId);
    void closeProcess();
    platform::ProcessHandle handle() const { return GameProcess_; }
    // Counts the successful opens, so an address taken from one process is never used in the
    // next (handles may be reused by the platform).
    std::uint32_t processGeneration() const { return generation_; }

    bool readBytes(GameAddress address, std::span<std::byte> target);
    bool writeBytes(GameAddress address, std::span<const std::byte> bytes);

    // Little-endian int32; `target` keeps its value when the read fails.
    bool readInt32(GameAddress address, std::int32_t& target);
    bool writeInt32(GameAddress address, std::int32_t value);

    // Floats travel as their 32 bits, never converted.
    bool readFloatBits(GameAddress address, std::uint32_t& target);
    bool writeFloatBits(GameAddress address, std::uint32_t bits);

    platform::WindowHandle GameWindow = 0;
    std::int32_t GameProcessId = -1;
    bool ProcessOpen = false;
    std::int32_t LocalCar = 0; // kept by the car tracking, never cleared
    MemoryMap map;
    PlayerAddresses player;

private:
    platform::GameProcess& process_;
    platform::ProcessHandle GameProcess_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace drovan::game
