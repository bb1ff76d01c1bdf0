#include "StartupProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace drovan::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* ConsoleTitle = "GTA: Drovan v0.3b ";

bool hasTitle(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool match = std::strcmp(name, ConsoleTitle) == 0;
    XFree(name);
    return match;
}

// A viewable top-level window with the console's title (no window manager: the top-level windows
// are the root's children; with one, their parents).
bool consoleWindowShown(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        if (hasTitle(display, children[i])) {
            shown = true;
            break;
        }
        Window* inner = nullptr;
        unsigned innerCount = 0;
        if (XQueryTree(display, children[i], &root, &parent, &inner, &innerCount)) {
            for (unsigned j = 0; j < innerCount && !shown; ++j)
                shown = hasTitle(display, inner[j]);
            if (inner) XFree(inner);
        }
    }
    if (children) XFree(children);
    return shown;
}

// Windows of other clients may go away between two requests; that is no reason to stop.
int ignoreXError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace

std::optional<StartupFigures> measureStartup(const std::string& executable, int idleSeconds) {
    Display* display = XOpenDisplay(nullptr);
    // A display shared with other test runs now and then refuses one connection; ask again.
    for (int attempt = 0; !display && attempt < 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display = XOpenDisplay(nullptr);
    }
    if (!display) return std::nullopt;
    XSetErrorHandler(ignoreXError);

    // The console must come up on this display, not on an off-screen platform inherited from us.
    unsetenv("QT_QPA_PLATFORM");
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>(executable.c_str()), nullptr};
    if (posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv, environ) != 0) {
        XCloseDisplay(display);
        return std::nullopt;
    }

    std::optional<StartupFigures> figures;
    int status = 0;
    bool ended = false;
    while (!ended && Clock::now() - started < std::chrono::seconds(20)) {
        if (consoleWindowShown(display)) {
            figures = StartupFigures{
                std::chrono::duration<double, std::milli>(Clock::now() - started).count(), 0};
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    if (ended) {
        std::fprintf(stderr, "the console ended before its window showed (status %d)\n", status);
        XCloseDisplay(display);
        return std::nullopt;
    }
    if (figures) {
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        figures->idleResidentKiB = residentKiB(pid);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return figures;
}

} // namespace drovan::bench
