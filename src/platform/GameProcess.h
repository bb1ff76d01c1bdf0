#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace drovan::platform {

// 0 means "no window" / "no process handle", as on the game's platform.
using WindowHandle = std::uint64_t;
using ProcessHandle = std::uint64_t;

// An address inside the game process. The game is a 32-bit program, but the console computes
// record addresses in 64 bits so that an overflowing sum is an address the adapter refuses rather
// than a wrapped-around one that lands somewhere else.
using GameAddress = std::uint64_t;

// The game's window and process, as the console sees them.
class GameProcess {
public:
    virtual ~GameProcess() = default;

    // The top-level window whose title is exactly `title`, or 0 when there is none.
    virtual WindowHandle findWindow(std::string_view title) = 0;

    // The id of the process that created the window; 0 when the window is gone or the id is
    // unknown.
    virtual std::int32_t windowProcessId(WindowHandle window) = 0;

    // A handle that allows reading and writing the process's memory, or 0 on failure.
    virtual ProcessHandle openProcess(std::int32_t processId) = 0;

    virtual void closeHandle(ProcessHandle process) = 0;

    virtual bool isMinimised(WindowHandle window) = 0;

    // Reads all of `buffer` or nothing: on failure the buffer is left exactly as it was.
    virtual bool readMemory(ProcessHandle process, GameAddress address,
                            std::span<std::byte> buffer) = 0;

    // Writes all of `bytes` or nothing: on failure the game's memory is unchanged.
    virtual bool writeMemory(ProcessHandle process, GameAddress address,
                             std::span<const std::byte> bytes) = 0;
};

} // namespace drovan::platform
