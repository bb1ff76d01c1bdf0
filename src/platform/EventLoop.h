#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace drovan::platform {

// A timer of the one user-interface thread. It fires every interval() milliseconds while it is
// enabled and its interval is not 0. A tick never starts while the previous tick of the same
// timer is still running, also not when that tick lets pending events run.
class Timer {
public:
    virtual ~Timer() = default;

    // Setting the interval restarts the countdown; 0 stops the timer (enabled() keeps its value).
    virtual void setInterval(std::uint32_t milliseconds) = 0;
    virtual std::uint32_t interval() const = 0;

    // Enabling a disabled timer starts a new countdown; enabling an enabled one changes nothing.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;

    virtual void setHandler(std::function<void()> onTick) = 0;

    bool running() const { return enabled() && interval() != 0; }
};

class EventLoop {
public:
    virtual ~EventLoop() = default;

    virtual std::unique_ptr<Timer> createTimer(std::uint32_t intervalMilliseconds,
                                               bool enabled) = 0;

    // Milliseconds since the system started, wrapping after 2^32.
    virtual std::uint32_t tickCount() = 0;

    // Blocks the thread; events arriving meanwhile wait for the next processPendingEvents().
    virtual void sleep(std::uint32_t milliseconds) = 0;

    // Handles the window events, timer ticks and datagrams queued so far, then returns.
    virtual void processPendingEvents() = 0;
};

} // namespace drovan::platform
