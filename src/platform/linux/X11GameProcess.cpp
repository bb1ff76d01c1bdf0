/*
 * Adapts the X window lookup, the X display connection and process-memory access to the
 * GameProcess interface, mostly by forwarding each call. The display member is declared, and so
 * built, before the window finder that borrows it. The only work done here is converting titles
 * from Windows-1252 to UTF-8 and rejecting process ids of other pid namespaces.
 */
#include "platform/linux/X11GameProcess.h"

#include "net/Cp1252.h"
#include "platform/linux/ProcessNamespace.h"

namespace drovan::platform {

X11GameProcess::X11GameProcess(std::chrono::milliseconds displayRetryPause)
    : display_(displayRetryPause), windows_(display_) {}

WindowHandle X11GameProcess::findWindow(std::string_view title) {
    return windows_.find(net::Cp1252ToUtf8(title));
}

std::int32_t X11GameProcess::windowProcessId(WindowHandle window) {
    const std::int64_t processId = windows_.clientProcessId(window);
    // A number from another pid namespace names a stranger here, or nobody.
    if (!isProcessOfOurPidNamespace(processId)) return 0;
    return static_cast<std::int32_t>(processId);
}

ProcessHandle X11GameProcess::openProcess(std::int32_t processId) {
    return memory_.open(processId);
}

void X11GameProcess::closeHandle(ProcessHandle process) {
    memory_.close(process);
}

bool X11GameProcess::isMinimised(WindowHandle window) {
    return windows_.isMinimised(window);
}

bool X11GameProcess::readMemory(ProcessHandle process, GameAddress address,
                                std::span<std::byte> buffer) {
    return memory_.read(process, address, buffer);
}

bool X11GameProcess::writeMemory(ProcessHandle process, GameAddress address,
                                 std::span<const std::byte> bytes) {
    return memory_.write(process, address, bytes);
}

} // namespace drovan::platform
