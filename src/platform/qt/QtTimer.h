#pragma once

#include "platform/EventLoop.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

namespace drovan::platform::qt {

// A timer on the Qt event loop of the calling thread.
//
// Short intervals run on a timerfd watched by a QSocketNotifier: a QTimer loses about a tenth of
// its ticks at 1 ms. Longer intervals use a single-shot QTimer re-armed on a fixed grid, so the
// period does not drift and a tick that comes due during a nested event loop still reaches us
// (Qt silently skips a periodic QTimer that comes due while its own slot runs).
//
// A tick that comes due while the previous tick is still running (its handler let pending events
// run) is held and delivered once, right after that tick ends.
class QtTimer final : public Timer {
public:
    // Intervals below this use the timerfd.
    static constexpr std::uint32_t ShortIntervalLimit = 20;

    QtTimer(std::uint32_t intervalMilliseconds, bool enabled);
    ~QtTimer() override;
    QtTimer(const QtTimer&) = delete;
    QtTimer& operator=(const QtTimer&) = delete;

    void setInterval(std::uint32_t milliseconds) override;
    std::uint32_t interval() const override { return interval_; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }
    void setHandler(std::function<void()> onTick) override { handler_ = std::move(onTick); }

private:
    void restart();
    void stop();
    void armShort();
    void onShortDue();
    void onCoarseDue();
    void fire();

    std::uint32_t interval_;
    bool enabled_;
    std::function<void()> handler_;

    QTimer coarse_;
    std::int64_t coarseDueNs_ = 0; // monotonic time of the coarse timer's next grid point

    int timerFd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;

    bool inTick_ = false;
    bool held_ = false;
    bool* destroyed_ = nullptr; // set while a tick runs, so the tick notices its timer's end
};

} // namespace drovan::platform::qt
