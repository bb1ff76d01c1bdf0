// The console attaching to a running stand-in game: real timers, real X11 window lookup, real
// process memory. Everything that does not take part (socket, dialogs, files) stays a fake.
#include "TestProcesses.h"
#include "app/Console.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/qt/QtPlatform.h"
#include "support/FakePlatform.h"
#include "support/WatchTitles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace drovan::test {
namespace {

// Every title the window shows, in order.
class TitleRecorder final : public platform::WindowHost {
public:
    // The recorder holds a reference to the fixture's console pointer rather than its value, so it
    // sees the console as soon as startConsole sets the pointer; until then refresh records
    // nothing.
    explicit TitleRecorder(const app::Console*& console) : console_(console) {}
    void refresh() override {
        if (!console_) return;
        const auto& title = console_->window().title;
        // Only a title that differs from the last recorded one is appended, so many refreshes
        // showing the same title leave one entry, while a title that comes back after another is
        // recorded again.
        if (titles.empty() || titles.back() != title) titles.push_back(title);
    }
    void showAbout() override {}
    void endProgram() override {}

    std::vector<std::string> titles;

private:
    // A reference to a pointer, so the pointer must outlive the recorder; the fixture declares
    // consolePointer before recorder, which constructs it first and destroys it later.
    const app::Console*& console_;
};

class ConsoleAttach : public ::testing::Test {
protected:
    void SetUp() override {
        // The test looks up a real X11 window, so without a display the whole fixture is skipped
        // instead of failing.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    }

    // The order matters: the Platform is built from *loop and *game, and the console from the
    // platform and the recorder, so each part must exist before the next.
    void startConsole() {
        loop = platform::qt::makeEventLoop();
        game = platform::makeGameProcess();
        ports.emplace(platform::Platform{*loop, *game, fakes.socket, fakes.dialogs, fakes.profile,
                                         fakes.keyboard, fakes.internet, fakes.shell});
        console.emplace(*ports, recorder);
        // The pointer is set before start so that refreshes made while the console starts already
        // reach the recorder.
        consolePointer = &*console;
        console->start("");
    }

    // Runs the Qt event loop until `condition` holds, for at most `limitMs`.
    template <typename Condition> bool runUntil(Condition condition, int limitMs) {
        QElapsedTimer elapsed;
        elapsed.start();
        // The condition is checked before each wait, so a condition that already holds returns
        // true without running the loop.
        while (!condition()) {
            if (elapsed.elapsed() > limitMs) return false;
            // Each call waits at most 20 ms for events, so the elapsed time is checked at least
            // that often; with a 15000 ms limit the helper gives up on the first check past 15 s.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            20);
        }
        return true;
    }

    bool showed(const std::string& title) const {
        return std::find(recorder.titles.begin(), recorder.titles.end(), title) !=
               recorder.titles.end();
    }

    // Members are destroyed in reverse order: console first, then ports, game and loop, so the
    // console never outlives the platform parts it uses.
    FakePlatform fakes;
    const app::Console* consolePointer = nullptr;
    TitleRecorder recorder{consolePointer};
    std::unique_ptr<platform::EventLoop> loop;
    std::unique_ptr<platform::GameProcess> game;
    std::optional<platform::Platform> ports;
    std::optional<app::Console> console;
};

TEST_F(ConsoleAttach, PlaysTheAnimationThenSeesNoGameUntilTheGameStartsThenRunsTheGameTimers) {
    SimProcess sim({"--no-game", "--start-after", "9000"});
    ASSERT_TRUE(sim.ready());
    startConsole();

    ASSERT_TRUE(runUntil([&] { return showed(titles::NoGameInProgress); }, 15000));
    std::vector<std::string> expectedStart{titles::Start};
    expectedStart.insert(expectedStart.end(), titles::Frames.begin(), titles::Frames.end());
    expectedStart.push_back(titles::NoGameInProgress);
    // The comparison is exact, so any extra distinct title between the start title and the no-game
    // title fails the test.
    EXPECT_EQ(recorder.titles, expectedStart);
    EXPECT_TRUE(console->timers().tmrFindCar->running()); // the process is open
    EXPECT_FALSE(console->timers().tmrConsole->enabled());
    EXPECT_EQ(console->link().player.P, 0u);

    // The sim starts its game: the watch takes over the player's record, then the hot keys run.
    ASSERT_TRUE(runUntil([&] { return console->timers().tmrConsole->enabled(); }, 15000));
    EXPECT_NE(console->link().player.P, 0u);
    EXPECT_TRUE(console->timers().tmrFindCar->running());
}

TEST_F(ConsoleAttach, FindsTheCarThePlayerDrives) {
    SimProcess sim({"--script", "drive"});
    ASSERT_TRUE(sim.ready());
    startConsole();

    ASSERT_TRUE(runUntil([&] { return console->link().LocalCar != 0; }, 20000));
    std::int32_t model = -1;
    EXPECT_TRUE(console->link().readInt32(
        game::VehicleRecord::field(console->link().LocalCar, game::VehicleRecord::ModelWord),
        model));
    EXPECT_GE(model, 0);
}

TEST_F(ConsoleAttach, LosesTheGameWhenItEnds) {
    // Holding the sim in a unique_ptr lets the test destroy it in the middle of the test.
    auto sim = std::make_unique<SimProcess>(std::vector<std::string>{});
    ASSERT_TRUE(sim->ready());
    startConsole();
    ASSERT_TRUE(runUntil([&] { return console->timers().tmrConsole->enabled(); }, 15000));

    sim.reset(); // the game ends and its window goes
    ASSERT_TRUE(runUntil([&] { return console->window().title == titles::NoGame; }, 5000));
    EXPECT_FALSE(console->timers().tmrConsole->enabled());
    EXPECT_FALSE(console->timers().tmrFindCar->enabled());
}

} // namespace
} // namespace drovan::test

// A QCoreApplication must exist before any Qt event loop or timer is used, which runUntil and
// makeEventLoop rely on.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
