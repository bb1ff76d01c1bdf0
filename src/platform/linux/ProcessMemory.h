#pragma once

#include "platform/GameProcess.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace drovan::platform {

// Memory of other processes through process_vm_readv/process_vm_writev, which fail on unmapped
// and no-access pages as the game's own platform does. Each handle holds a pidfd of the process it
// was opened for, and every transfer is checked against it, so a handle never reaches a process
// that has ended, nor a newer process that was given the same pid. Not thread-safe.
class ProcessMemory {
public:
    ProcessMemory() = default;
    ~ProcessMemory();
    ProcessMemory(const ProcessMemory&) = delete;
    ProcessMemory& operator=(const ProcessMemory&) = delete;

    // A handle when this process may read and write the memory of `processId`, else 0.
    ProcessHandle open(std::int32_t processId);
    void close(ProcessHandle handle);

    bool read(ProcessHandle handle, GameAddress address, std::span<std::byte> buffer);
    bool write(ProcessHandle handle, GameAddress address, std::span<const std::byte> bytes);

private:
    struct Entry {
        ProcessHandle handle;
        int pidfd;
        std::int32_t processId;
        bool ended;
    };

    Entry* find(ProcessHandle handle);
    static bool stillRunning(Entry& entry);
    std::byte* scratchFor(std::size_t size);

    std::vector<Entry> entries_;
    ProcessHandle nextHandle_ = 1;
    // The game's records and buffers are small; larger transfers use a buffer kept for next time.
    std::array<std::byte, 256> smallScratch_{};
    std::vector<std::byte> largeScratch_;
};

} // namespace drovan::platform
