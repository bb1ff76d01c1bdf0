// The fakes carry the tests of the whole core; these pin down the behaviour that is not obvious.
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace drovan::test {
namespace {

// Timers of 300 and 200 ms: fast fires at 200 and 400, slow at 300; at 600 both are due, and slow
// goes first because it was created first and so has the lower order.
TEST(FakeEventLoop, FiresDueTimersInOrderOfDueTime) {
    FakeEventLoop loop;
    std::vector<std::string> fired;
    auto slow = loop.createTimer(300, true);
    auto fast = loop.createTimer(200, true);
    slow->setHandler([&] { fired.push_back("slow@" + std::to_string(loop.now())); });
    fast->setHandler([&] { fired.push_back("fast@" + std::to_string(loop.now())); });

    loop.advance(600);

    EXPECT_EQ(fired, (std::vector<std::string>{"fast@200", "slow@300", "fast@400", "slow@600",
                                               "fast@600"}));
}

// A timer still running with interval 0 would be due at the current time after each tick, so
// advance would never return.
TEST(FakeEventLoop, IntervalZeroInsideItsOwnTickStopsTheTimer) {
    FakeEventLoop loop;
    auto timer = loop.createTimer(100, true);
    int ticks = 0;
    timer->setHandler([&] {
        ++ticks;
        timer->setInterval(0);
    });

    loop.advance(1000);

    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer->running());
}

// The destroyed flag lets fireNext return without touching the freed timer, whose destructor also
// removed it from the loop.
TEST(FakeEventLoop, ATimerMayDestroyItselfInItsOwnTick) {
    FakeEventLoop loop;
    auto timer = loop.createTimer(100, true);
    int ticks = 0;
    timer->setHandler([&] {
        ++ticks;
        timer.reset();
    });
    loop.advance(1000);
    EXPECT_EQ(ticks, 1);
}

// At 400 the countdown restarts, so the tick comes at 900, not at 500.
TEST(FakeEventLoop, SettingTheIntervalRestartsTheCountdown) {
    FakeEventLoop loop;
    auto timer = loop.createTimer(500, true);
    int ticks = 0;
    timer->setHandler([&] { ++ticks; });
    loop.advance(400);
    timer->setInterval(500);
    loop.advance(499);
    EXPECT_EQ(ticks, 0);
    loop.advance(1);
    EXPECT_EQ(ticks, 1);
}

// Both timers are due at 100 and outer fires first; its nested processPendingEvents calls skip it
// while its tick runs, so depth stays 1. Each sleep moves the clock 100 ms, and the other timer
// fires for each step it falls behind.
TEST(FakeEventLoop, ATickNeverOverlapsItselfWhilePendingEventsRun) {
    FakeEventLoop loop;
    auto outer = loop.createTimer(100, true);
    auto other = loop.createTimer(100, true);
    int depth = 0, deepest = 0, otherTicks = 0;
    outer->setHandler([&] {
        deepest = std::max(deepest, ++depth);
        for (int i = 0; i < 5; ++i) {
            loop.sleep(100);
            loop.processPendingEvents();
        }
        --depth;
    });
    other->setHandler([&] { ++otherTicks; });

    loop.advance(100);

    EXPECT_EQ(deepest, 1);
    EXPECT_GE(otherTicks, 5); // the other timer went on ticking inside the long tick
    EXPECT_EQ(loop.sleeps(), std::vector<std::uint32_t>(5, 100));
}

// sleep moves the clock past the event's due time of 50 but fires nothing until events are pumped.
TEST(FakeEventLoop, PostedEventsWaitForPendingEventsToRunDuringASleep) {
    FakeEventLoop loop;
    bool delivered = false;
    loop.post(50, [&] { delivered = true; });
    loop.sleep(100);
    EXPECT_FALSE(delivered);
    loop.processPendingEvents();
    EXPECT_TRUE(delivered);
}

// Starting 0x100 below 2^32 and advancing 0x105 makes the 64-bit sum 2^32 + 5, which the cast to
// 32 bits cuts to 5.
TEST(FakeEventLoop, TickCountWrapsAfterTwoToThe32) {
    FakeEventLoop loop(0xFFFFFF00u);
    loop.advance(0x100 + 5);
    EXPECT_EQ(loop.tickCount(), 5u);
}

class FakeGameProcessTest : public ::testing::Test {
protected:
    // Process 7 gets the 16 bytes from 0x1000 to 0x100F and one open handle.
    void SetUp() override {
        game.addProcess(7);
        game.mapRegion(7, 0x1000, 16);
        handle = game.openProcess(7);
    }
    FakeGameProcess game;
    platform::ProcessHandle handle = 0;
};

TEST_F(FakeGameProcessTest, AReadTouchingAnUnmappedByteFailsWholeAndLeavesTheBuffer) {
    std::array<std::byte, 4> buffer;
    buffer.fill(std::byte{0xAA});
    // Only 0x100E and 0x100F are mapped; the read fails whole and leaves the buffer unwritten.
    EXPECT_FALSE(game.readMemory(handle, 0x100E, buffer)); // two bytes mapped, two not
    EXPECT_EQ(buffer[0], std::byte{0xAA});
    // The write fails for the same reason and so leaves no log entry.
    EXPECT_FALSE(game.writeMemory(handle, 0x100E, buffer));
    EXPECT_TRUE(game.writes().empty());
}

TEST_F(FakeGameProcessTest, AccessFailsAfterTheProcessEndsOrTheHandleCloses) {
    std::array<std::byte, 4> buffer{};
    EXPECT_TRUE(game.readMemory(handle, 0x1000, buffer));
    game.closeHandle(handle);
    EXPECT_FALSE(game.readMemory(handle, 0x1000, buffer));

    handle = game.openProcess(7);
    // The new handle stays open, but processOf refuses it, and a process that is no longer alive
    // cannot be opened.
    game.endProcess(7);
    EXPECT_FALSE(game.readMemory(handle, 0x1000, buffer));
    EXPECT_EQ(game.openProcess(7), 0u);
}

TEST_F(FakeGameProcessTest, InjectedFailuresAndRefusedOpens) {
    game.failReadsAt(0x1004);
    std::array<std::byte, 4> buffer{};
    EXPECT_FALSE(game.readMemory(handle, 0x1004, buffer));
    // A read starting at 0x1008 does not start at the injected address, so it succeeds.
    EXPECT_TRUE(game.readMemory(handle, 0x1008, buffer));
    game.refuseOpen(7);
    EXPECT_EQ(game.openProcess(7), 0u);
}

TEST(ScriptedSocket, ASendAfterCloseOpensANewLocalPortAndDatagramsKnowTheirSource) {
    ScriptedSocket socket;
    std::vector<bool> fromServer;
    socket.setArrivalHandler(
        [&](const platform::Datagram& d) { fromServer.push_back(d.fromRemote); });
    // After this, the first delivery below comes from this address and port; the second differs
    // only in port and the third only in address, and the test expects only the first to count as
    // from the server.
    socket.setRemote("10.0.0.1", 2003);
    socket.sendText("a");
    socket.close();
    socket.sendText("b");
    EXPECT_NE(socket.sent()[0].localPort, socket.sent()[1].localPort);

    socket.deliverTextFromServer("||PING||");
    socket.deliverText("||PING||", {"10.0.0.1", 2004});
    socket.deliverText("||PING||", {"10.0.0.2", 2003});
    EXPECT_EQ(fromServer, (std::vector<bool>{true, false, false}));
}

// Section and key names match whatever their case, and with capacity 4 a value keeps at most three
// characters: "1234" gives "123" and the default "default" gives "def", while "0" stays whole.
TEST(MemoryProfileStore, NamesIgnoreCaseAndValuesAreCutToCapacityLessOne) {
    MemoryProfileStore profile;
    profile.set("settings.ini", "Main", "Count", "1234");
    EXPECT_EQ(profile.read("settings.ini", "MAIN", "count", "0", 4), "123");
    EXPECT_EQ(profile.read("settings.ini", "Main", "Missing", "default", 4), "def");
    EXPECT_EQ(profile.read("other.ini", "Main", "Count", "0", 4), "0");
}

} // namespace
} // namespace drovan::test
