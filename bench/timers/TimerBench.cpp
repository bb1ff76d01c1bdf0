// How the console's Qt timer adapter keeps time, measured beside a bare timerfd loop in the same
// run, and how fast the console starts and how much memory it holds when idle.

#include "StartupProbe.h"
#include "TickSeries.h"
#include "platform/qt/MonotonicClock.h"
#include "platform/qt/QtPlatform.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

using drovan::bench::TickMeasurement;
using drovan::bench::TickSeries;
using drovan::platform::qt::monotonicNanoseconds;

// Both timers run in short turns, one after the other, so that both meet the same load of the
// machine; six turns of 0.5 s make 3 s each.
constexpr std::int64_t RunNs = 500'000'000;
constexpr int Turns = 6;

// The reference: one thread blocked in read() on a timerfd, nothing else to do.
TickSeries bareTimerfd(std::uint32_t periodMs) {
    TickSeries series;
    series.periodNs = std::int64_t{periodMs} * 1'000'000;
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    const timespec period{0, static_cast<long>(series.periodNs)};
    const itimerspec every{period, period};
    series.startNs = monotonicNanoseconds();
    timerfd_settime(fd, 0, &every, nullptr);
    while (true) {
        std::uint64_t expirations = 0;
        if (read(fd, &expirations, sizeof expirations) != sizeof expirations) break;
        const std::int64_t now = monotonicNanoseconds();
        series.ticksNs.push_back(now);
        if (now - series.startNs >= RunNs) break;
    }
    close(fd);
    return series;
}

// The adapter as the console uses it: a timer of the event loop port, on the Qt event loop.
TickSeries adapterTimer(std::uint32_t periodMs) {
    TickSeries series;
    series.periodNs = std::int64_t{periodMs} * 1'000'000;
    const auto loop = drovan::platform::qt::makeEventLoop();
    series.startNs = monotonicNanoseconds();
    const auto timer = loop->createTimer(periodMs, true);
    timer->setHandler([&] {
        const std::int64_t now = monotonicNanoseconds();
        series.ticksNs.push_back(now);
        if (now - series.startNs >= RunNs) {
            timer->setInterval(0);
            QCoreApplication::quit();
        }
    });
    QCoreApplication::exec();
    return series;
}

struct Comparison {
    TickMeasurement bare;
    TickMeasurement adapter;
};

Comparison measure(std::uint32_t periodMs) {
    Comparison comparison;
    for (int turn = 0; turn < Turns; ++turn) {
        comparison.bare.runs.push_back(bareTimerfd(periodMs));
        comparison.adapter.runs.push_back(adapterTimer(periodMs));
    }
    return comparison;
}

void print(const char* name, const TickMeasurement& measurement) {
    std::printf("  %-8s ticks %5zu  mean period %8.4f ms  lateness p50 %6.3f ms  p99 %6.3f ms\n",
                name, measurement.ticks(), measurement.meanPeriodMs(), measurement.latenessMs(0.5),
                measurement.latenessMs(0.99));
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    bool allMet = true;
    adapterTimer(1); // pays the event loop's one-time set-up outside the measurement

    std::printf("timer at 1 ms, %.1f s each\n", Turns * static_cast<double>(RunNs) / 1e9);
    const auto [bare1, adapter1] = measure(1);
    print("timerfd", bare1);
    print("adapter", adapter1);
    const double share =
        100.0 * static_cast<double>(adapter1.ticks()) / static_cast<double>(bare1.ticks());
    const bool ticksMet = share >= 98.0;
    std::printf("  goal: adapter ticks >= 98 %% of timerfd's: %.2f %% (%s)\n", share,
                verdict(ticksMet));
    allMet = allMet && ticksMet;

    std::printf("timer at 5 ms\n");
    const auto [bare5, adapter5] = measure(5);
    print("timerfd", bare5);
    print("adapter", adapter5);
    const double periodError = 100.0 * std::abs(adapter5.meanPeriodMs() - 5.0) / 5.0;
    const bool periodMet = periodError <= 0.1;
    const double p99Ratio = adapter5.latenessMs(0.99) / bare5.latenessMs(0.99);
    const bool p99Met = p99Ratio <= 1.5;
    std::printf("  goal: mean period within 0.1 %% of 5 ms: off by %.4f %% (%s)\n", periodError,
                verdict(periodMet));
    std::printf("  goal: p99 lateness within 1.5x timerfd's: %.2fx (%s)\n", p99Ratio,
                verdict(p99Met));
    allMet = allMet && periodMet && p99Met;

    std::string executable = argc > 1 ? argv[1] : "";
#ifdef DROVAN_EXECUTABLE
    if (executable.empty()) executable = DROVAN_EXECUTABLE;
#endif
    if (executable.empty()) {
        std::printf("start-up: no drovan executable given\n");
    } else {
        std::printf("start-up of %s (3 runs, 3 s idle each)\n", executable.c_str());
        for (int run = 1; run <= 3; ++run) {
            const auto figures = drovan::bench::measureStartup(executable, 3);
            if (!figures) {
                std::printf("  no console window on the X display (is DISPLAY set?)\n");
                break;
            }
            std::printf("  run %d: window shown after %.1f ms, idle resident memory %.1f MiB\n",
                        run, figures->windowShownMs,
                        static_cast<double>(figures->idleResidentKiB) / 1024.0);
        }
    }
    return allMet ? EXIT_SUCCESS : EXIT_FAILURE;
}
