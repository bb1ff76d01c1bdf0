/*
 * Backs the platform event loop with Qt: timers are QtTimer objects, the tick count comes from the
 * monotonic clock, and pending events run through QCoreApplication.
 */
#include "platform/qt/QtEventLoop.h"

#include "platform/qt/MonotonicClock.h"
#include "platform/qt/QtTimer.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace drovan::platform::qt {

std::unique_ptr<Timer> QtEventLoop::createTimer(std::uint32_t intervalMilliseconds, bool enabled) {
    return std::make_unique<QtTimer>(intervalMilliseconds, enabled);
}

std::uint32_t QtEventLoop::tickCount() {
    // Nanoseconds become whole milliseconds, then are cut to 32 bits, so the count wraps every
    // 2^32 ms.
    return static_cast<std::uint32_t>(monotonicNanoseconds() / 1'000'000);
}

void QtEventLoop::sleep(std::uint32_t milliseconds) {
    // Blocks the thread, and no Qt events are processed while it sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void QtEventLoop::processPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace drovan::platform::qt
