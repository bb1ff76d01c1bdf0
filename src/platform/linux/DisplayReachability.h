#pragma once

#include <chrono>
#include <string_view>

namespace drovan::platform {

// Whether a connection to the X display `name` (the DISPLAY syntax) can be started without
// waiting long. A local display is left to Xlib, which fails at once when its socket is missing;
// a display on another host is probed with a TCP connect bounded by `timeout`, because Xlib would
// otherwise wait for the system's connect timeout (minutes) when that host does not answer.
bool displayLooksReachable(std::string_view name, std::chrono::milliseconds timeout);

} // namespace drovan::platform
