#include "platform/linux/XDisplayConnection.h"

#include "platform/linux/DisplayReachability.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

namespace drovan::platform {

namespace {

constexpr std::chrono::milliseconds RemoteDisplayProbeTimeout{300};

// Xlib's error handlers are process-wide, and the toolkit of the same program (Qt on xcb) installs
// its own for its own connection. Ours act only for the displays we opened and pass everything
// else on to the handler that was there before.
struct ErrorHandlers {
    std::mutex mutex;
    std::vector<Display*> ours;
    XErrorHandler previousError = nullptr;
    XIOErrorHandler previousIOError = nullptr;
};

ErrorHandlers& handlers() {
    static ErrorHandlers instance;
    return instance;
}

bool isOurs(Display* display) {
    auto& h = handlers();
    std::lock_guard lock(h.mutex);
    return std::find(h.ours.begin(), h.ours.end(), display) != h.ours.end();
}

int onXError(Display* display, XErrorEvent* event) {
    if (isOurs(display)) return 0; // a window vanished between two requests: the call just fails
    XErrorHandler previous = nullptr;
    {
        auto& h = handlers();
        std::lock_guard lock(h.mutex);
        previous = h.previousError;
    }
    return previous != nullptr ? previous(display, event) : 0;
}

// For our displays Xlib goes on to the per-display exit handler, which marks the connection lost
// instead of ending the program.
int onIOError(Display* display) {
    if (isOurs(display)) return 0;
    XIOErrorHandler previous = nullptr;
    {
        auto& h = handlers();
        std::lock_guard lock(h.mutex);
        previous = h.previousIOError;
    }
    return previous != nullptr ? previous(display) : 0;
}

void adopt(Display* display) {
    auto& h = handlers();
    std::lock_guard lock(h.mutex);
    h.ours.push_back(display);
    // Installed again whenever someone replaced them since, chaining to whoever that was.
    if (XErrorHandler old = XSetErrorHandler(onXError); old != onXError) h.previousError = old;
    if (XIOErrorHandler old = XSetIOErrorHandler(onIOError); old != onIOError)
        h.previousIOError = old;
}

void release(Display* display) {
    auto& h = handlers();
    std::lock_guard lock(h.mutex);
    h.ours.erase(std::remove(h.ours.begin(), h.ours.end(), display), h.ours.end());
}

XDisplayConnection::Atoms internAtoms(Display* display) {
    std::array<char*, 7> names{const_cast<char*>("_NET_CLIENT_LIST"),
                               const_cast<char*>("_NET_WM_NAME"),
                               const_cast<char*>("UTF8_STRING"),
                               const_cast<char*>("_NET_WM_PID"),
                               const_cast<char*>("WM_STATE"),
                               const_cast<char*>("_NET_WM_STATE"),
                               const_cast<char*>("_NET_WM_STATE_HIDDEN")};
    // Created when missing: a client that sets them later must still be recognised.
    std::array<Atom, names.size()> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    XDisplayConnection::Atoms result;
    result.netClientList = atoms[0];
    result.netWmName = atoms[1];
    result.utf8String = atoms[2];
    result.netWmPid = atoms[3];
    result.wmState = atoms[4];
    result.netWmState = atoms[5];
    result.netWmStateHidden = atoms[6];
    result.compoundText = XInternAtom(display, "COMPOUND_TEXT", False);
    return result;
}

} // namespace

XDisplayConnection::XDisplayConnection(std::chrono::milliseconds retryPause)
    : retryPause_(retryPause) {}

XDisplayConnection::~XDisplayConnection() {
    close();
}

void XDisplayConnection::onConnectionLost(_XDisplay* /*display*/, void* self) {
    static_cast<XDisplayConnection*>(self)->lost_ = true;
}

_XDisplay* XDisplayConnection::display() {
    if (display_ != nullptr && !lost_) return display_;
    close();

    const auto now = std::chrono::steady_clock::now();
    if (lastAttempt_ && now - *lastAttempt_ < retryPause_) return nullptr;
    lastAttempt_ = now;

    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') return nullptr;
    if (!displayLooksReachable(name, RemoteDisplayProbeTimeout)) return nullptr;

    display_ = XOpenDisplay(name);
    if (display_ == nullptr) return nullptr;
    adopt(display_);
    XSetIOErrorExitHandler(display_, &XDisplayConnection::onConnectionLost, this);
    atoms_ = internAtoms(display_);
    if (lost_) { // the server went away while we were setting up
        close();
        return nullptr;
    }
    return display_;
}

void XDisplayConnection::close() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
        release(display_);
    }
    display_ = nullptr;
    lost_ = false;
    atoms_ = {};
}

} // namespace drovan::platform
