/*
 * Runs timers and posted events on a virtual millisecond clock that only moves when a test or a
 * sleep moves it. Each timer registers itself with the loop when built and removes itself when
 * destroyed. fireNext picks the one earliest item, ordered by due time and then by creation or
 * posting order; advance and processPendingEvents call it until nothing is due within their limit.
 * A timer in its own tick is skipped, so a handler that pumps events never re-enters itself, and a
 * flag lets a handler destroy its own timer.
 */
#include "support/FakeEventLoop.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace drovan::test {

// Timers may outlive the loop; clearing their back pointer keeps their destructors and setters
// from touching it.
FakeEventLoop::~FakeEventLoop() {
    for (auto* timer : timers_)
        timer->loop_ = nullptr;
}

std::unique_ptr<platform::Timer> FakeEventLoop::createTimer(std::uint32_t intervalMilliseconds,
                                                            bool enabled) {
    return std::make_unique<FakeTimer>(*this, intervalMilliseconds, enabled);
}

void FakeEventLoop::sleep(std::uint32_t milliseconds) {
    sleeps_.push_back(milliseconds);
    now_ += milliseconds;
}

void FakeEventLoop::processPendingEvents() {
    while (fireNext(now_)) {
    }
}

void FakeEventLoop::advance(std::uint64_t milliseconds) {
    const std::uint64_t target = now_ + milliseconds;
    while (fireNext(target)) {
    }
    // The clock reaches the target even if nothing fired there, and never moves back if a handler
    // slept past it.
    now_ = std::max(now_, target);
}

void FakeEventLoop::post(std::uint64_t delayMilliseconds, std::function<void()> event) {
    // Posted events share the counter with timers, so at equal due times an earlier-created timer
    // fires before a later-posted event.
    posted_.push_back({now_ + delayMilliseconds, nextOrder_++, std::move(event)});
}

bool FakeEventLoop::fireNext(std::uint64_t limit) {
    // The earliest due timer or posted event; at equal times, the one created or posted first.
    constexpr auto none = std::numeric_limits<std::uint64_t>::max();
    std::pair<std::uint64_t, std::uint64_t> earliest{none, none};
    FakeTimer* timer = nullptr;
    auto event = posted_.end();
    for (auto* candidate : timers_) {
        if (!candidate->running() || candidate->inTick_) continue;
        if (std::pair(candidate->due_, candidate->order_) < earliest) {
            earliest = {candidate->due_, candidate->order_};
            timer = candidate;
        }
    }
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (std::pair(it->due, it->order) < earliest) {
            earliest = {it->due, it->order};
            event = it;
            timer = nullptr;
        }
    }
    // none means no timer is running outside a tick and no event is posted.
    if (earliest.first == none || earliest.first > limit) return false;
    now_ = std::max(now_, earliest.first);

    if (timer == nullptr) {
        // The handler is moved out and erased before it runs, so an event it posts cannot
        // invalidate the iterator.
        auto handler = std::move(event->event);
        posted_.erase(event);
        handler();
        return true;
    }

    // The next due time counts from the scheduled time, not from now_: a 200 ms timer ticking at
    // 200 is next due at 400.
    timer->due_ = earliest.first + timer->interval_;
    timer->inTick_ = true;
    ++timer->ticks_;
    if (timer->handler_) {
        bool destroyed = false;
        timer->destroyed_ = &destroyed;
        auto handler = timer->handler_; // the handler may replace or destroy its timer
        handler();
        // The timer no longer exists, so none of its fields may be touched.
        if (destroyed) return true;
        timer->destroyed_ = nullptr;
    }
    timer->inTick_ = false;
    // Ticks missed while the handler ran are not queued up: one tick comes as soon as possible.
    if (timer->due_ < now_) timer->due_ = now_;
    return true;
}

FakeTimer::FakeTimer(FakeEventLoop& loop, std::uint32_t interval, bool enabled)
    : loop_(&loop), interval_(interval), enabled_(enabled), order_(loop.nextOrder_++) {
    restart();
    loop.timers_.push_back(this);
}

FakeTimer::~FakeTimer() {
    if (destroyed_) *destroyed_ = true;
    if (loop_) std::erase(loop_->timers_, this);
}

void FakeTimer::setInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    if (loop_) restart();
}

void FakeTimer::setEnabled(bool enabled) {
    // Only a switch from disabled to enabled restarts the countdown; enabling a running timer
    // keeps its due time.
    if (enabled && !enabled_ && loop_) restart();
    enabled_ = enabled;
}

} // namespace drovan::test
