/*
 * Summarises several runs of a timer: the total tick count, a mean period taken over each run's
 * own span, and a lateness quantile measured against each run's grid of start + k * period.
 */
#include "TickSeries.h"

#include <algorithm>
#include <cmath>

namespace drovan::bench {

std::size_t TickMeasurement::ticks() const {
    std::size_t count = 0;
    for (const TickSeries& run : runs)
        count += run.ticksNs.size();
    return count;
}

double TickMeasurement::meanPeriodMs() const {
    std::int64_t spanNs = 0;
    std::size_t periods = 0;
    for (const TickSeries& run : runs) {
        if (run.ticksNs.size() < 2) continue;
        spanNs += run.ticksNs.back() - run.ticksNs.front();
        periods += run.ticksNs.size() - 1;
    }
    // Runs with fewer than two ticks add nothing. For example, ticks at 0, 1, 2 ms and at 10, 12
    // ms give spans of 2 + 2 = 4 ms over 2 + 1 = 3 periods, so 1.333 ms.
    return periods == 0 ? 0 : static_cast<double>(spanNs) / static_cast<double>(periods) / 1e6;
}

double TickMeasurement::latenessMs(double q) const {
    std::vector<std::int64_t> lateness;
    for (const TickSeries& run : runs)
        for (const std::int64_t t : run.ticksNs)
            lateness.push_back((t - run.startNs) % run.periodNs);
    if (lateness.empty()) return 0;
    // Takes the order statistic at round(q * (n - 1)); with 101 values and q = 0.99 that is index
    // 99. nth_element reorders only this local copy.
    const auto index =
        static_cast<std::size_t>(std::llround(q * static_cast<double>(lateness.size() - 1)));
    std::nth_element(lateness.begin(), lateness.begin() + static_cast<std::ptrdiff_t>(index),
                     lateness.end());
    return static_cast<double>(lateness[index]) / 1e6;
}

} // namespace drovan::bench
