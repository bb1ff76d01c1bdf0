#include "EventWait.h"
#include "platform/qt/QtPlatform.h"

#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace drovan::test {
namespace {

// Each case runs once on the timerfd (short interval) and once on the coarse timer.
class QtTimerTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    std::uint32_t period() const { return GetParam(); }

    std::unique_ptr<platform::EventLoop> loop_ = platform::qt::makeEventLoop();
};

TEST_P(QtTimerTest, IntervalZeroStopsTheTimer) {
    auto timer = loop_->createTimer(period(), true);
    int ticks = 0;
    timer->setHandler([&] { ++ticks; });
    ASSERT_TRUE(processEventsUntil([&] { return ticks >= 3; }));

    timer->setInterval(0);
    const int stoppedAt = ticks;
    processEventsFor(static_cast<int>(period() * 5));
    EXPECT_EQ(ticks, stoppedAt);
    EXPECT_TRUE(timer->enabled());

    timer->setInterval(period());
    EXPECT_TRUE(processEventsUntil([&] { return ticks >= stoppedAt + 2; }));
}

TEST_P(QtTimerTest, DisabledTimerDoesNotTickUntilEnabled) {
    auto timer = loop_->createTimer(period(), false);
    int ticks = 0;
    timer->setHandler([&] { ++ticks; });
    processEventsFor(static_cast<int>(period() * 5));
    EXPECT_EQ(ticks, 0);

    timer->setEnabled(true);
    EXPECT_TRUE(processEventsUntil([&] { return ticks >= 2; }));
}

// Enabling an enabled timer must not restart its countdown, or a handler that keeps enabling a
// timer would never see it tick.
TEST_P(QtTimerTest, EnablingAnEnabledTimerKeepsItsCountdown) {
    auto timer = loop_->createTimer(period(), true);
    int ticks = 0;
    timer->setHandler([&] { ++ticks; });
    EXPECT_TRUE(processEventsUntil([&] {
        timer->setEnabled(true);
        return ticks >= 3;
    }));
}

// The handler lets pending events run for several periods, as the game watch does while the game
// loads. The timer's next tick must wait for it: no second tick inside the first, and afterwards
// one tick, not one for every period that passed.
TEST_P(QtTimerTest, NoTickStartsWhileTheHandlerLetsPendingEventsRun) {
    auto timer = loop_->createTimer(period(), true);
    int ticks = 0;
    int depth = 0;
    int deepest = 0;
    timer->setHandler([&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        if (ticks == 1) {
            processEventsUntil([] { return false; }, static_cast<int>(period() * 4));
            for (int i = 0; i < 4; ++i) {
                QThread::msleep(period());
                loop_->processPendingEvents();
            }
        } else {
            timer->setInterval(0);
        }
        --depth;
    });

    ASSERT_TRUE(processEventsUntil([&] { return ticks >= 2; }));
    processEventsFor(static_cast<int>(period() * 4));
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(ticks, 2);
}

TEST_P(QtTimerTest, HandlerMayDestroyItsOwnTimer) {
    auto timer = loop_->createTimer(period(), true);
    int ticks = 0;
    timer->setHandler([&] {
        ++ticks;
        timer.reset();
    });
    ASSERT_TRUE(processEventsUntil([&] { return timer == nullptr; }));
    processEventsFor(static_cast<int>(period() * 3));
    EXPECT_EQ(ticks, 1);
}

INSTANTIATE_TEST_SUITE_P(ShortAndCoarse, QtTimerTest, ::testing::Values(2u, 25u),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param) + "ms";
                         });

} // namespace
} // namespace drovan::test
