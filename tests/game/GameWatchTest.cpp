/*
 * Drives the console's watch timer, tmrHook, in virtual time on the fake loop of ConsoleFixture
 * and checks the titles it shows, when it opens the game process, and when it starts or stops the
 * car-tracking timer tmrFindCar and the hot-key timer tmrConsole. TitleHistory records each title
 * with its virtual time, and animation() builds the expected sequence of frames for comparison.
 * nextWatchTick advances time in 10 ms steps until the watch has ticked once more; startInGame
 * uses it twice to reach play. Tests cover no game, a game at start or later, restarts, refused
 * opens, a new player record, minimised titles, events during the animation, closing, and a
 * release chosen mid-animation.
 */
#include "support/ConsoleFixture.h"
#include "support/GameScene.h"
#include "support/TitleHistory.h"
#include "support/WatchTitles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drovan::test {
namespace {

using Shown = TitleHistory::Shown;

using namespace titles;
const std::string& StartTitle = titles::Start;

// The 13 frames from `start`, `frameMs` apart, then `after` (if any) when the animation ends.
std::vector<Shown> animation(std::uint64_t start, std::uint64_t frameMs, const std::string& after) {
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < Frames.size(); ++i)
        shown.push_back({start + i * frameMs, Frames[i]});
    // An empty after adds no final entry, for cases where the title stays on the last frame.
    if (!after.empty()) shown.push_back({start + Frames.size() * frameMs, after});
    return shown;
}

class GameWatch : public ConsoleFixture {
protected:
    static FakeTimer& fake(std::unique_ptr<platform::Timer>& timer) {
        // The reference form of dynamic_cast throws std::bad_cast if the console's timer is not a
        // FakeTimer.
        return dynamic_cast<FakeTimer&>(*timer);
    }
    FakeTimer& hook() { return fake(console.timers().tmrHook); }
    bool carTrackingRuns() { return console.timers().tmrFindCar->running(); }
    bool hotkeysRun() { return console.timers().tmrConsole->running(); }

    // Runs virtual time until the watch has finished one more tick.
    void nextWatchTick() {
        const auto before = hook().ticks();
        // At most 1000 steps of 10 ms, so the helper gives up after 10 s of virtual time.
        for (int step = 0; step < 1000 && hook().ticks() == before; ++step)
            fakes.loop.advance(10);
        // An ASSERT inside a void helper returns from the helper only; the calling test goes on
        // after the failure.
        ASSERT_GT(hook().ticks(), before) << "the watch did not tick";
    }

    // The game window in front with a player record: after two ticks the game is in play.
    void startInGame() {
        game.showWindow();
        game.beginGame();
        start();
        nextWatchTick(); // animation, open, new player record
        nextWatchTick(); // the same record: in play
    }

    // The animation that starts at or after `from`: its frames `frameMs` apart, then `after`.
    void expectAnimationSince(std::uint64_t from, std::uint64_t frameMs, const std::string& after) {
        // Only the first entry showing the first frame at or after from is checked, and everything
        // recorded since it must equal one whole animation.
        for (const auto& entry : history.since(from)) {
            if (entry.title != Frames.front()) continue;
            EXPECT_EQ(history.since(entry.at), animation(entry.at, frameMs, after));
            return;
        }
        ADD_FAILURE() << "no animation since " << from << " ms";
    }

    TitleHistory history{fakes.host, fakes.loop, console.window()};
    GameScene game{fakes.game, 4100};
};

TEST_F(GameWatch, WithoutAGameTheTitleBecomesTheBareNameAtTheFirstTick) {
    start();
    fakes.loop.advance(10000);

    // Ten seconds pass, yet the only change after the start title at 0 ms is the bare name at the
    // first tick, 1000 ms.
    EXPECT_EQ(history.shown(), (std::vector<Shown>{{0, StartTitle}, {1000, NoGame}}));
    EXPECT_FALSE(carTrackingRuns());
    EXPECT_FALSE(hotkeysRun());
    EXPECT_EQ(fakes.game.opens(), 0);
}

TEST_F(GameWatch, AGameRunningAtStartPlaysFramesOf300msThenOpensInTheSameTick) {
    game.showWindow();
    start();
    fakes.loop.advance(1000);

    // since(1) leaves out the start title shown at 0 ms.
    EXPECT_EQ(history.since(1), animation(1000, 300, NoGameInProgress));
    // 13 frames of 300 ms are 3900 ms, slept as 39 slices of 100 ms.
    EXPECT_EQ(fakes.loop.sleeps(), std::vector<std::uint32_t>(39, 100));
    // The whole animation and the open happen inside the first watch tick.
    EXPECT_EQ(hook().ticks(), 1u);
    EXPECT_EQ(fakes.game.opens(), 1);
    EXPECT_TRUE(console.link().ProcessOpen);
    EXPECT_TRUE(carTrackingRuns());
    EXPECT_FALSE(hotkeysRun());
}

TEST_F(GameWatch, AGameStartedAfterTheConsolePlaysFramesOf400ms) {
    start();
    fakes.loop.advance(1500);
    EXPECT_EQ(history.last(), NoGame);

    game.showWindow();
    fakes.loop.advance(500);

    // The window appears at 1500 ms, and the tick at 2000 ms plays the animation with frames 400
    // ms apart.
    EXPECT_EQ(history.since(1001), animation(2000, 400, NoGameInProgress));
}

TEST_F(GameWatch, AGameRestartedIsLostThenAnimatedAndOpenedAsTheNewProcess) {
    startInGame();
    ASSERT_TRUE(carTrackingRuns());
    ASSERT_TRUE(hotkeysRun());

    game.closeWindow();
    fakes.game.endProcess(game.pid);
    nextWatchTick();
    EXPECT_EQ(history.last(), NoGame);
    EXPECT_FALSE(carTrackingRuns());
    EXPECT_FALSE(hotkeysRun());
    EXPECT_FALSE(console.link().ProcessOpen);
    // After the loss the link holds -1 as its process id.
    EXPECT_EQ(console.link().GameProcessId, -1);

    GameScene restarted{fakes.game, 4200};
    restarted.showWindow();
    const auto lostAt = fakes.loop.now();
    nextWatchTick();

    expectAnimationSince(lostAt, 400, NoGameInProgress);
    EXPECT_EQ(fakes.game.opens(), 2);
    EXPECT_EQ(fakes.game.openHandles(), 1); // the old handle went before the new open
    EXPECT_EQ(console.link().GameProcessId, restarted.pid);
    EXPECT_TRUE(carTrackingRuns());
    fakes.game.clearWrites();
    // Writing text after the restart checks that the link writes into the new process, not the old
    // one.
    console.ShowGameText("x");
    ASSERT_FALSE(fakes.game.writes().empty());
    EXPECT_EQ(fakes.game.writes().back().processId, restarted.pid);
}

TEST_F(GameWatch, ARefusedOpenIsNotRetriedAndSlowsTheNextAnimationTo600ms) {
    game.showWindow();
    fakes.game.refuseOpen(game.pid);
    start();
    fakes.loop.advance(1000);
    EXPECT_EQ(history.since(1), animation(1000, 300, "")); // the title stays at the last frame

    // Five more seconds with the window still shown leave the title at the no-game-in-progress
    // text and the open count at one, so the refused open is not tried again.
    fakes.loop.advance(5000);
    EXPECT_EQ(history.last(), NoGameInProgress);
    EXPECT_EQ(fakes.game.opens(), 1);
    EXPECT_FALSE(carTrackingRuns());

    // The game comes back as a new process between two ticks, with no tick without a window.
    game.closeWindow();
    GameScene restarted{fakes.game, 4300};
    restarted.showWindow();
    const auto from = fakes.loop.now();
    nextWatchTick();

    // The animation after the refused open runs at 600 ms per frame instead of 300 or 400.
    expectAnimationSince(from, 600, NoGameInProgress);
    EXPECT_EQ(fakes.game.opens(), 2);
    EXPECT_TRUE(console.link().ProcessOpen);
}

TEST_F(GameWatch, AnOpenFailingAfterTheGameWasOpenStopsTheGameTimers) {
    startInGame();

    game.closeWindow();
    GameScene refusing{fakes.game, 4300};
    fakes.game.refuseOpen(refusing.pid);
    refusing.showWindow();
    const auto from = fakes.loop.now();
    nextWatchTick();

    // When the new open fails after a successful one, the animation ends on the bare name and no
    // process handle is left open.
    expectAnimationSince(from, 300, NoGame);
    EXPECT_FALSE(carTrackingRuns());
    EXPECT_FALSE(hotkeysRun());
    EXPECT_FALSE(console.link().ProcessOpen);
    EXPECT_EQ(fakes.game.openHandles(), 0);
}

TEST_F(GameWatch, ANewPlayerRecordStartsTheHotKeysOneTickLater) {
    game.showWindow();
    start();
    fakes.loop.advance(1000);
    ASSERT_EQ(history.last(), NoGameInProgress);

    game.beginGame();
    nextWatchTick();
    EXPECT_EQ(console.link().player.P, GameScene::Player);
    // The in-vehicle address follows the player record at offset 788.
    EXPECT_EQ(console.link().player.InVehicle, GameScene::Player + 788);
    // The tick that first sees the record only takes it over; the hot keys start on the next tick
    // that sees the same record.
    EXPECT_FALSE(hotkeysRun());

    nextWatchTick();
    EXPECT_TRUE(hotkeysRun());

    // A game loaded anew moves the record; the hot keys go on.
    const auto moved = GameScene::Player + 1520;
    game.beginGame(moved);
    nextWatchTick();
    EXPECT_EQ(console.link().player.P, moved);
    EXPECT_TRUE(hotkeysRun());
    EXPECT_EQ(history.last(), NoGameInProgress); // in front the title never names the player
}

TEST_F(GameWatch, AMinimisedPlayerInACarOfModel200ShowsEntryZeroOfTheNameTable) {
    game.showWindow();
    game.minimise(true);
    game.beginGame();
    game.inCar(GameScene::CarA);
    game.setModelWord(GameScene::CarA, 200);
    start();
    nextWatchTick();         // animation, open, new player record
    fakes.loop.advance(500); // the car tracking finds the car
    ASSERT_EQ(console.link().LocalCar, static_cast<std::int32_t>(GameScene::CarA));

    nextWatchTick();

    EXPECT_EQ(history.last(), Car);
}

// The minimised title follows the player for TitleRefreshes + 1 ticks and is then left alone
// until the game has been in front again.
struct RefreshStep {
    bool minimised;
    bool inCar;
    std::string title; // after the tick
};

// minimisedFromStart decides whether the window is minimised while the first tick plays the
// animation.
struct RefreshCase {
    std::string name;
    bool minimisedFromStart;
    std::vector<RefreshStep> steps;
};

class MinimisedTitle : public GameWatch, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(MinimisedTitle, FollowsThePlayerForTheRefreshesLeft) {
    game.showWindow();
    game.minimise(GetParam().minimisedFromStart);
    game.beginGame();
    fakes.game.failReadsAt(GameScene::Player + 368); // the car is never found
    start();
    nextWatchTick();

    // Each step sets the window and player state first, then runs one tick and compares the title
    // shown after it.
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const auto& step = GetParam().steps[i];
        game.minimise(step.minimised);
        if (step.inCar)
            game.inCar(GameScene::CarA);
        else
            game.onFoot();
        nextWatchTick();
        EXPECT_EQ(console.window().title, step.title) << "tick " << i;
    }
    EXPECT_EQ(console.link().LocalCar, 0);
}

// In the first case the title follows the player for four ticks (Foot, CarNotFound, Foot,
// CarNotFound), then stays CarNotFound although the player is on foot; in the second case each
// minimised stretch follows for three ticks, and the title stays Foot until a tick in front lets
// it follow again.
INSTANTIATE_TEST_SUITE_P(GameWatch, MinimisedTitle,
                         ::testing::Values(RefreshCase{"MinimisedSinceTheAnimationFourTicks",
                                                       true,
                                                       {{true, false, Foot},
                                                        {true, true, CarNotFound},
                                                        {true, false, Foot},
                                                        {true, true, CarNotFound},
                                                        {true, false, CarNotFound},
                                                        {true, true, CarNotFound}}},
                                           RefreshCase{
                                               "MinimisedAfterPlayInFrontThreeTicksEachTime",
                                               false,
                                               {{false, false, Idle},
                                                {true, false, Foot},
                                                {true, true, CarNotFound},
                                                {true, false, Foot},
                                                {true, true, Foot},
                                                {false, true, Foot},
                                                {true, true, CarNotFound},
                                                {true, false, Foot},
                                                {true, true, CarNotFound},
                                                {true, false, CarNotFound}}}),
                         [](const auto& test) { return test.param.name; });

TEST_F(GameWatch, EventsAreHandledBetweenAnimationFramesAndTheTickNeverOverlapsItself) {
    game.showWindow();
    start();
    struct Arrival {
        std::uint64_t at;
        std::string title;
        std::uint64_t watchTicks;
    };
    std::vector<Arrival> arrivals;
    fakes.socket.setArrivalHandler([&](const platform::Datagram&) {
        arrivals.push_back({fakes.loop.now(), console.window().title, hook().ticks()});
    });
    // The datagram arrives at 1450 ms, during the animation of the first tick, and must still be
    // handled before the tick ends.
    fakes.loop.post(1450, [&] { fakes.socket.deliverText("||PING||", {"127.0.0.1", 2003}); });
    auto other = fakes.loop.createTimer(250, true);
    std::vector<std::uint64_t> otherTicks;
    other->setHandler([&] {
        // Only ticks of the other timer that fall inside the first watch tick are kept.
        if (hook().ticks() == 1) otherTicks.push_back(fakes.loop.now());
    });

    fakes.loop.advance(1000);

    ASSERT_EQ(arrivals.size(), 1u);
    // Slices are 100 ms from 1000 ms, so the arrival at 1450 ms is handled at 1500 ms while the
    // frame shown at 1300 ms is still up.
    EXPECT_EQ(arrivals[0].at, 1500u); // the first slice boundary after its arrival
    EXPECT_EQ(arrivals[0].title, Frames[1]);
    EXPECT_EQ(arrivals[0].watchTicks, 1u);
    EXPECT_GE(otherTicks.size(), 13u);
    EXPECT_GE(otherTicks.back(), 4600u); // on to the end of the animation
    // The watch was due three times during its own tick and started none of them inside it.
    EXPECT_EQ(history.since(1), animation(1000, 300, NoGameInProgress));
}

TEST_F(GameWatch, ClosingTheConsoleDuringTheAnimationEndsTheTickAndShowsNothingMore) {
    game.showWindow();
    start();
    int refreshesAtClose = -1;
    // The close at 1700 ms falls inside the animation of the first tick.
    fakes.loop.post(1700, [&] {
        console.close();
        refreshesAtClose = fakes.host.refreshes;
    });

    fakes.loop.advance(1000);

    EXPECT_EQ(fakes.loop.now(), 1700u); // no slice slept after the close
    // Seven slices of 100 ms cover 1000 to 1700 ms, and none follows the close.
    EXPECT_EQ(fakes.loop.sleeps().size(), 7u);
    // The frame shown at 1600 ms is the last one; no later frame replaces it.
    EXPECT_EQ(console.window().title, Frames[2]);
    EXPECT_EQ(fakes.game.opens(), 0);
    EXPECT_EQ(fakes.host.programEnds, 1);

    fakes.loop.advance(10000);
    EXPECT_EQ(fakes.host.refreshes, refreshesAtClose);
    EXPECT_EQ(console.window().title, Frames[2]);
    // Ten more seconds bring no second watch tick and no further refresh of the window.
    EXPECT_EQ(hook().ticks(), 1u);
}

TEST_F(GameWatch, AReleaseChosenDuringTheAnimationFreezesTheWatchAfterIt) {
    game.showWindow();
    game.beginGame();
    start();
    // The release is chosen at 1700 ms, inside the animation of the first tick.
    fakes.loop.post(1700, [&] { console.selectRelease(1); });

    fakes.loop.advance(20000);

    ASSERT_EQ(fakes.dialogs.messages().size(), 1u);
    EXPECT_EQ(history.last(), Idle); // the animation played to its end
    EXPECT_EQ(fakes.game.opens(), 0);
    EXPECT_FALSE(carTrackingRuns());
    EXPECT_FALSE(hotkeysRun());
    // Even after 20 s the watch has ticked only once, so the game is never opened.
    EXPECT_EQ(hook().ticks(), 1u);
}

} // namespace
} // namespace drovan::test
