#pragma once

#include <cstdint>
#include <vector>

namespace drovan::bench {

// The delivery times of one run of a periodic timer.
struct TickSeries {
    std::int64_t startNs = 0;  // when the timer was armed
    std::int64_t periodNs = 0; // its nominal period
    std::vector<std::int64_t> ticksNs;
};

// Several runs of the same timer, taken as one measurement.
struct TickMeasurement {
    std::vector<TickSeries> runs;

    std::size_t ticks() const;
    double meanPeriodMs() const;
    // How long after the latest grid point (start + k * period) a tick came, at quantile q (0..1).
    double latenessMs(double q) const;
};

} // namespace drovan::bench
