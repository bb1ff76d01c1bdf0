#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace drovan::test {

// The test's own connection to the X display, standing in for other clients and for a window
// manager: it makes windows with chosen properties and sets the states a window manager sets.
class TestDisplay {
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool open() const { return display_ != nullptr; }
    bool hasWindowManager();

    struct NewWindow {
        std::string title;
        std::optional<long> processId;         // _NET_WM_PID
        std::optional<std::string> clientHost; // WM_CLIENT_MACHINE
        std::uint64_t parent = 0;              // 0: the root window
        bool clientState = false;              // WM_STATE NormalState, as a managed client has
    };
    std::uint64_t createWindow(const NewWindow& wanted);
    // Destroys the window and the windows inside it.
    void destroyWindow(std::uint64_t window);

    // What a window manager does when it iconifies or restores a client.
    void setWmState(std::uint64_t window, bool iconic);
    void setHidden(std::uint64_t window, bool hidden);
    // What a client does to ask for iconification (ICCCM); only a window manager acts on it.
    void requestIconify(std::uint64_t window);

    // The root's _NET_CLIENT_LIST; empty clears it.
    void setClientList(const std::vector<std::uint64_t>& windows);

private:
    unsigned long atom(const char* name);
    _XDisplay* display_ = nullptr;
};

std::string localHostName();

} // namespace drovan::test
