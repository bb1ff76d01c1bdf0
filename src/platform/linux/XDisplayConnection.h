#pragma once

#include <chrono>
#include <optional>

// Xlib's Display, without pulling Xlib's macros into every file that holds a connection.
struct _XDisplay;

namespace drovan::platform {

// A lazily opened connection to the X display named by DISPLAY. A display that is missing or
// lost is tried again at most once per retry pause, so a poll loop never keeps knocking on an
// absent server. X protocol errors on this connection are swallowed (windows vanish while we
// look at them) and a broken connection marks itself lost instead of ending the program.
class XDisplayConnection {
public:
    using Atom = unsigned long;

    struct Atoms {
        Atom netClientList = 0;
        Atom netWmName = 0;
        Atom utf8String = 0;
        Atom netWmPid = 0;
        Atom wmState = 0;
        Atom netWmState = 0;
        Atom netWmStateHidden = 0;
        Atom compoundText = 0;
    };

    explicit XDisplayConnection(std::chrono::milliseconds retryPause = std::chrono::seconds(2));
    ~XDisplayConnection();
    XDisplayConnection(const XDisplayConnection&) = delete;
    XDisplayConnection& operator=(const XDisplayConnection&) = delete;

    // The open display, or nullptr when none is reachable now.
    _XDisplay* display();

    // Valid while display() returns the same connection.
    const Atoms& atoms() const { return atoms_; }

private:
    static void onConnectionLost(_XDisplay* display, void* self);
    void close();

    std::chrono::milliseconds retryPause_;
    _XDisplay* display_ = nullptr;
    bool lost_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastAttempt_;
    Atoms atoms_;
};

} // namespace drovan::platform
