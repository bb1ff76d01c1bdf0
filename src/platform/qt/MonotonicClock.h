#pragma once

#include <cstdint>
#include <ctime>

namespace drovan::platform::qt {

// CLOCK_MONOTONIC, the clock the timerfd timers count on.
inline std::int64_t monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

} // namespace drovan::platform::qt
