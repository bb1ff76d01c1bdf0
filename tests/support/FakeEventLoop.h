#pragma once

#include "platform/EventLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace drovan::test {

class FakeTimer;

// A deterministic virtual clock. advance() moves time forward and fires due timers and posted
// events in order of their due time; sleep() moves time without firing anything, and
// processPendingEvents() fires what has come due meanwhile. Nothing waits on the wall clock.
class FakeEventLoop final : public platform::EventLoop {
public:
    explicit FakeEventLoop(std::uint32_t startTickCount = 0) : tickBase_(startTickCount) {}
    ~FakeEventLoop() override;

    std::unique_ptr<platform::Timer> createTimer(std::uint32_t intervalMilliseconds,
                                                 bool enabled) override;
    std::uint32_t tickCount() override { return static_cast<std::uint32_t>(tickBase_ + now_); }
    void sleep(std::uint32_t milliseconds) override;
    void processPendingEvents() override;

    // Moves virtual time forward by `milliseconds`, firing everything that comes due on the way.
    void advance(std::uint64_t milliseconds);

    // Queues an event (a datagram, a click) to be handled `delay` ms from now.
    void post(std::uint64_t delayMilliseconds, std::function<void()> event);

    std::uint64_t now() const { return now_; }
    const std::vector<std::uint32_t>& sleeps() const { return sleeps_; }

private:
    friend class FakeTimer;
    struct PostedEvent {
        std::uint64_t due;
        std::uint64_t order;
        std::function<void()> event;
    };

    // Fires the earliest thing due at or before `limit`; false when nothing is due.
    bool fireNext(std::uint64_t limit);

    std::uint64_t tickBase_;
    std::uint64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<FakeTimer*> timers_;
    std::vector<PostedEvent> posted_;
    std::vector<std::uint32_t> sleeps_;
};

class FakeTimer final : public platform::Timer {
public:
    FakeTimer(FakeEventLoop& loop, std::uint32_t interval, bool enabled);
    ~FakeTimer() override;

    void setInterval(std::uint32_t milliseconds) override;
    std::uint32_t interval() const override { return interval_; }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }
    void setHandler(std::function<void()> onTick) override { handler_ = std::move(onTick); }

    std::uint64_t ticks() const { return ticks_; }

private:
    friend class FakeEventLoop;
    void restart() { due_ = loop_->now_ + interval_; }

    FakeEventLoop* loop_;
    std::uint32_t interval_;
    bool enabled_;
    bool inTick_ = false;
    bool* destroyed_ = nullptr; // set while a tick runs, so the loop learns of a destruction
    std::uint64_t due_ = 0;
    std::uint64_t order_;
    std::uint64_t ticks_ = 0;
    std::function<void()> handler_;
};

} // namespace drovan::test
