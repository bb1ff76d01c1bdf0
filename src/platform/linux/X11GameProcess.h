#pragma once

#include "platform/GameProcess.h"
#include "platform/linux/ProcessMemory.h"
#include "platform/linux/X11Windows.h"
#include "platform/linux/XDisplayConnection.h"

#include <chrono>

namespace drovan::platform {

// The game's window on the X display and the game's process on this machine. Titles arrive in
// Windows-1252, as all text of the console does.
class X11GameProcess final : public GameProcess {
public:
    explicit X11GameProcess(std::chrono::milliseconds displayRetryPause = std::chrono::seconds(2));

    WindowHandle findWindow(std::string_view title) override;
    std::int32_t windowProcessId(WindowHandle window) override;
    ProcessHandle openProcess(std::int32_t processId) override;
    void closeHandle(ProcessHandle process) override;
    bool isMinimised(WindowHandle window) override;
    bool readMemory(ProcessHandle process, GameAddress address,
                    std::span<std::byte> buffer) override;
    bool writeMemory(ProcessHandle process, GameAddress address,
                     std::span<const std::byte> bytes) override;

private:
    XDisplayConnection display_;
    X11Windows windows_;
    ProcessMemory memory_;
};

} // namespace drovan::platform
