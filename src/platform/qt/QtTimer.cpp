#include "platform/qt/QtTimer.h"

#include "platform/qt/MonotonicClock.h"

#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace drovan::platform::qt {

namespace {

constexpr std::int64_t NsPerMs = 1'000'000;

timespec toTimespec(std::uint32_t milliseconds) {
    return {static_cast<time_t>(milliseconds / 1000),
            static_cast<long>(milliseconds % 1000) * NsPerMs};
}

} // namespace

QtTimer::QtTimer(std::uint32_t intervalMilliseconds, bool enabled)
    : interval_(intervalMilliseconds), enabled_(enabled) {
    coarse_.setSingleShot(true);
    coarse_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&coarse_, &QTimer::timeout, [this] { onCoarseDue(); });
    restart();
}

QtTimer::~QtTimer() {
    if (destroyed_) *destroyed_ = true;
    notifier_.reset();
    if (timerFd_ >= 0) ::close(timerFd_);
}

void QtTimer::setInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    restart();
}

void QtTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    restart();
}

void QtTimer::stop() {
    held_ = false;
    coarse_.stop();
    if (timerFd_ >= 0) {
        const itimerspec off{};
        ::timerfd_settime(timerFd_, 0, &off, nullptr);
    }
}

// A fresh countdown from now; a tick held for the old countdown is dropped with it.
void QtTimer::restart() {
    stop();
    if (!running()) return;
    if (interval_ < ShortIntervalLimit) {
        armShort();
    } else {
        coarseDueNs_ = monotonicNanoseconds() + std::int64_t{interval_} * NsPerMs;
        coarse_.start(static_cast<int>(interval_));
    }
}

void QtTimer::armShort() {
    if (timerFd_ < 0) {
        timerFd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (timerFd_ < 0) {
            // Without a timerfd (descriptor limit reached) the coarse timer is the best we have.
            coarseDueNs_ = monotonicNanoseconds() + std::int64_t{interval_} * NsPerMs;
            coarse_.start(static_cast<int>(interval_));
            return;
        }
        notifier_ = std::make_unique<QSocketNotifier>(timerFd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { onShortDue(); });
    }
    const itimerspec every{toTimespec(interval_), toTimespec(interval_)};
    ::timerfd_settime(timerFd_, 0, &every, nullptr);
}

void QtTimer::onShortDue() {
    // Read even when the tick is held: the descriptor stays readable until it is read.
    std::uint64_t expirations = 0;
    if (::read(timerFd_, &expirations, sizeof expirations) != sizeof expirations) return;
    fire();
}

void QtTimer::onCoarseDue() {
    // Next grid point after now; grid points missed while the thread was busy are skipped.
    const std::int64_t period = std::int64_t{interval_} * NsPerMs;
    const std::int64_t now = monotonicNanoseconds();
    coarseDueNs_ += period;
    if (coarseDueNs_ <= now) coarseDueNs_ += ((now - coarseDueNs_) / period + 1) * period;
    const std::int64_t waitMs = (coarseDueNs_ - now + NsPerMs - 1) / NsPerMs;
    coarse_.start(static_cast<int>(waitMs));
    fire();
}

void QtTimer::fire() {
    if (!running()) return;
    if (inTick_) {
        held_ = true;
        return;
    }
    bool destroyed = false;
    destroyed_ = &destroyed;
    do {
        held_ = false;
        inTick_ = true;
        // A copy: the handler may replace itself while it runs.
        if (auto handler = handler_) handler();
        if (destroyed) return;
        inTick_ = false;
    } while (held_ && running());
    held_ = false;
    destroyed_ = nullptr;
}

} // namespace drovan::platform::qt
