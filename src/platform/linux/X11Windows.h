#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drovan::platform {

class XDisplayConnection;

// Top-level client windows of the X display, as a window manager's clients see them: the windows
// listed in _NET_CLIENT_LIST, the windows marked with WM_STATE inside the window manager's frames,
// and, with no window manager at all, the bare children of the root window. A window id that has
// gone away by the time it is asked about simply yields nothing.
class X11Windows {
public:
    explicit X11Windows(XDisplayConnection& connection);

    // The first client window whose title is exactly `titleUtf8` and that does not belong to this
    // process; 0 when there is none or no display is reachable.
    std::uint64_t find(std::string_view titleUtf8);

    // The _NET_WM_PID of the window when a client on this host set it; 0 otherwise (no such
    // property, a window of another host, or no display).
    std::int64_t clientProcessId(std::uint64_t window);

    // WM_STATE is IconicState or _NET_WM_STATE holds _NET_WM_STATE_HIDDEN. Without a window
    // manager nobody sets either, so a window is then never minimised.
    bool isMinimised(std::uint64_t window);

private:
    XDisplayConnection& connection_;
    std::string hostName_;
    std::int64_t ownProcessId_;
};

} // namespace drovan::platform
