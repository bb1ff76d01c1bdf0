#pragma once

#include <optional>
#include <string>

namespace drovan::bench {

struct StartupFigures {
    double windowShownMs = 0; // from the start of the process to its main window being viewable
    long idleResidentKiB = 0; // VmRSS after it has sat idle for a while
};

// Starts the console, waits for its window on the X display and measures it; nothing when there
// is no display or the window does not show within the time-out.
std::optional<StartupFigures> measureStartup(const std::string& executable, int idleSeconds);

} // namespace drovan::bench
