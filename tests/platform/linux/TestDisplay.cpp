#include "TestDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace drovan::test {

TestDisplay::TestDisplay() : display_(XOpenDisplay(nullptr)) {}

// Closing the connection destroys every window it made.
TestDisplay::~TestDisplay() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

unsigned long TestDisplay::atom(const char* name) {
    return XInternAtom(display_, name, False);
}

bool TestDisplay::hasWindowManager() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, DefaultRootWindow(display_), atom("_NET_SUPPORTING_WM_CHECK"), 0,
                       1, False, XA_WINDOW, &type, &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    return type != None;
}

std::uint64_t TestDisplay::createWindow(const NewWindow& wanted) {
    const Window parent = wanted.parent != 0 ? wanted.parent : DefaultRootWindow(display_);
    const Window window = XCreateSimpleWindow(display_, parent, 0, 0, 40, 30, 0, 0, 0);
    XStoreName(display_, window, wanted.title.c_str());
    if (wanted.processId) {
        const unsigned long pid = static_cast<unsigned long>(*wanted.processId);
        XChangeProperty(display_, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    if (wanted.clientHost)
        XChangeProperty(display_, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(wanted.clientHost->data()),
                        static_cast<int>(wanted.clientHost->size()));
    if (wanted.clientState) setWmState(window, false);
    XSync(display_, False);
    return window;
}

void TestDisplay::destroyWindow(std::uint64_t window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

void TestDisplay::setWmState(std::uint64_t window, bool iconic) {
    const unsigned long state[2] = {static_cast<unsigned long>(iconic ? IconicState : NormalState),
                                    None};
    const Atom wmState = atom("WM_STATE");
    XChangeProperty(display_, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(display_, False);
}

void TestDisplay::setHidden(std::uint64_t window, bool hidden) {
    const Atom netWmState = atom("_NET_WM_STATE");
    if (hidden) {
        const unsigned long states[2] = {atom("_NET_WM_STATE_ABOVE"), atom("_NET_WM_STATE_HIDDEN")};
        XChangeProperty(display_, window, netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states), 2);
    } else {
        XDeleteProperty(display_, window, netWmState);
    }
    XSync(display_, False);
}

void TestDisplay::requestIconify(std::uint64_t window) {
    XIconifyWindow(display_, window, DefaultScreen(display_));
    XSync(display_, False);
}

void TestDisplay::setClientList(const std::vector<std::uint64_t>& windows) {
    const Window root = DefaultRootWindow(display_);
    const Atom list = atom("_NET_CLIENT_LIST");
    if (windows.empty()) {
        XDeleteProperty(display_, root, list);
    } else {
        const std::vector<unsigned long> ids(windows.begin(), windows.end());
        XChangeProperty(display_, root, list, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(ids.data()),
                        static_cast<int>(ids.size()));
    }
    XSync(display_, False);
}

std::string localHostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

} // namespace drovan::test
