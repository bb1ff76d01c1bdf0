#pragma once

#include <cstdint>

namespace drovan::platform {

// Whether `processId` names a running process of our own pid namespace. A window's _NET_WM_PID
// written inside a container (Flatpak, pressure-vessel) is that container's number: here it names
// nobody, or a process of a nested namespace, and must not be taken for the game.
bool isProcessOfOurPidNamespace(std::int64_t processId);

} // namespace drovan::platform
