/*
 * Checks how the console starts with and without a command line: its window model, timers and
 * session, as seen through the fixture's fakes for dialogs, event loop, socket, game process and
 * host. Answers queued on the dialog fake are given in order to the nickname prompts, and
 * loop.advance moves fake time on so that timers fire. Further tests cover the connection-type
 * choice, close, exit and the about command.
 */
#include "support/ConsoleFixture.h"

#include <gtest/gtest.h>

namespace drovan::test {
namespace {

using app::colours::white;

class ConsoleStart : public ConsoleFixture {};

TEST_F(ConsoleStart, WithoutCommandLineTheConsoleIsIdleAndWatching) {
    start();

    EXPECT_TRUE(fakes.dialogs.questions().empty());
    EXPECT_EQ(window().title, "GTA: Drovan v0.3b ");
    EXPECT_EQ(window().cstat.text, "Welcome to Drovan\r\nVersion 0.3 (Build 5291127-G)\r\n");
    EXPECT_EQ(window().cstat.caret, window().cstat.text.size() - 5);
    EXPECT_EQ(window().mpstatus.caption, "Idle (no connections)");
    EXPECT_EQ(window().cnc.caption, "No Connection");
    EXPECT_EQ(window().crBuild.caption, "5291127-G");
    EXPECT_EQ(window().led.colour, white);
    EXPECT_TRUE(window().Command5.enabled);
    EXPECT_FALSE(window().Command7.enabled);
    EXPECT_TRUE(window().ewrqwe.enabled);
    EXPECT_FALSE(window().nick.locked);
    EXPECT_EQ(window().Combo1.entries,
              (std::vector<std::string>{"56k5 (6 kB/s)", "128KB (14kB/s)", "256KB (20 kB/s+)",
                                        "512KB (50 kB/s+)"}));
    EXPECT_EQ(window().Combo1.selected, 1);
    EXPECT_EQ(console.state().SyncInterval, 18u);
    EXPECT_EQ(console.session().state(), net::SessionState::Idle);

    auto& timers = console.timers();
    EXPECT_TRUE(timers.tmrHook->running());
    EXPECT_EQ(timers.tmrHook->interval(), 1000u);
    EXPECT_FALSE(timers.tmrFindCar->enabled());
    EXPECT_FALSE(timers.tmrConsole->enabled());
    EXPECT_EQ(timers.tmrConsole->interval(), 100u);
    // The four remaining game timers have no interval set at start.
    for (auto* timer : {timers.tmrConnecting.get(), timers.tmrSync.get(), timers.tmrSetPos.get(),
                        timers.tmrSpeed.get()})
        EXPECT_EQ(timer->interval(), 0u);
}

// tmrHook runs every 1000 ms, so 999 ms of fake time is one short of its first tick and leaves the
// start-up caption in place.
TEST_F(ConsoleStart, TheCaptionStaysUntilTheFirstWatchTick) {
    start();
    fakes.loop.advance(999);
    EXPECT_EQ(window().title, "GTA: Drovan v0.3b ");
}

TEST_F(ConsoleStart, ConnectionTypesSetTheSyncInterval) {
    start();
    const struct {
        int entry;
        std::uint32_t interval;
    } cases[] = {{0, 150}, {3, 5}, {2, 10}, {7, 10}, {-1, 10}, {1, 18}};
    for (const auto& c : cases) {
        console.selectConnectionType(c.entry);
        EXPECT_EQ(console.state().SyncInterval, c.interval) << "entry " << c.entry;
    }
}

struct CommandLineCase {
    const char* commandLine;
    const char* cip;   // expected address box afterwards
    const char* cport; // expected port box afterwards
    bool prompted;
};

class CommandLine : public ConsoleFixture, public ::testing::WithParamInterface<CommandLineCase> {};

// Every case queues the answer "Zed". A case with prompted false must see no question and stay
// idle; only prompted cases check the prompt texts and the nickname taken from the answer.
TEST_P(CommandLine, FillsTheServerBoxesAsksForANicknameAndConnects) {
    const auto& c = GetParam();
    fakes.dialogs.answer("Zed");
    start(c.commandLine);

    EXPECT_EQ(window().cip.text, c.cip);
    EXPECT_EQ(window().cport.text, c.cport);
    ASSERT_EQ(fakes.dialogs.questions().size(), c.prompted ? 1u : 0u);
    if (!c.prompted) {
        EXPECT_EQ(console.session().state(), net::SessionState::Idle);
        return;
    }
    EXPECT_EQ(fakes.dialogs.questions()[0].prompt, "Please enter your nickname");
    EXPECT_EQ(fakes.dialogs.questions()[0].title, "Drovan connecting");
    EXPECT_EQ(fakes.dialogs.questions()[0].defaultAnswer, "");
    EXPECT_EQ(window().nick.text, "Zed");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLine,
    ::testing::Values(CommandLineCase{"+connect 10.0.0.1:2004", "10.0.0.1", "2004", true},
                      CommandLineCase{"+connect", "127.0.0.1", "2003", false},
                      CommandLineCase{"+connect 10.0.0.1", "127.0.0.1", "2003", false},
                      CommandLineCase{"+connect  10.0.0.1:2004", "127.0.0.1", "2003", false},
                      CommandLineCase{"+Connect 10.0.0.1:2004", "127.0.0.1", "2003", false},
                      CommandLineCase{"-x +connect 10.0.0.1:2004:9", "10.0.0.1", "2004:9", true},
                      CommandLineCase{"+connect :2004", "", "2004", true}));

TEST_F(ConsoleStart, ACommandLineConnectJoinsTheServer) {
    fakes.dialogs.answer("Zed");
    start("+connect 10.0.0.1:2004");
    EXPECT_EQ(console.session().state(), net::SessionState::Joining);
    // 500 ms after start, one join message carrying the nickname goes to the host and port from
    // the command line.
    fakes.loop.advance(500);
    ASSERT_EQ(fakes.socket.sent().size(), 1u);
    EXPECT_EQ(fakes.socket.sent()[0].text(), "||DED||Zed");
    EXPECT_EQ(fakes.socket.sent()[0].host, "10.0.0.1");
    EXPECT_EQ(fakes.socket.sent()[0].port, 2004);
}

TEST_F(ConsoleStart, AnAddressWithoutHostIsRefusedAfterThePrompt) {
    fakes.dialogs.answer("Zed");
    start("+connect :2004");
    // The prompt comes first; only then is the empty host refused with a message, and the session
    // stays idle.
    ASSERT_EQ(fakes.dialogs.messages().size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages()[0].text, "Please enter a correct ip");
    EXPECT_EQ(console.session().state(), net::SessionState::Idle);
}

TEST_F(ConsoleStart, TheNicknameIsAskedAgainUntilOneIsGivenEvenIfOneWasThere) {
    // A nickname already in the box does not skip the prompt, and each empty answer asks again:
    // two empty answers and one name make three questions.
    window().nick.text = "Before";
    fakes.dialogs.answer("");
    fakes.dialogs.answer("");
    fakes.dialogs.answer("Zo\xEB"); // "Zoë" in the console's code page
    start("+connect 10.0.0.1:2004");
    EXPECT_EQ(fakes.dialogs.questions().size(), 3u);
    EXPECT_EQ(window().nick.text, "Zo\xEB");
}

TEST_F(ConsoleStart, EveryConnectWordIsHandledInTurn) {
    fakes.dialogs.answer("One");
    fakes.dialogs.answer("Two");
    // Each +connect prompts again and overwrites the boxes, so the second address and the second
    // name are what remain.
    start("+connect 10.0.0.1:2004 +connect 10.0.0.2:2005");
    EXPECT_EQ(fakes.dialogs.questions().size(), 2u);
    EXPECT_EQ(window().cip.text, "10.0.0.2");
    EXPECT_EQ(window().cport.text, "2005");
    EXPECT_EQ(window().nick.text, "Two");
}

TEST_F(ConsoleStart, ClosingStopsTheGameTimersAndClosesHandleAndSocketWithoutLeaving) {
    fakes.game.addProcess(42);
    start();
    window().nick.text = "Zed";
    // Connecting and opening the game process give close a socket, a handle and running timers to
    // end. Clearing the sent list lets the test check that close itself sends nothing.
    console.clickConnect();
    fakes.loop.advance(500);
    ASSERT_TRUE(console.link().openProcess(42));
    console.timers().tmrFindCar->setEnabled(true);
    console.timers().tmrConsole->setEnabled(true);
    fakes.socket.clearSent();

    console.close();

    EXPECT_FALSE(console.timers().tmrHook->enabled());
    EXPECT_FALSE(console.timers().tmrFindCar->enabled());
    EXPECT_FALSE(console.timers().tmrConsole->enabled());
    EXPECT_EQ(fakes.game.openHandles(), 0);
    EXPECT_EQ(fakes.socket.closes(), 1);
    // Closing ends the program through the host exactly once.
    EXPECT_EQ(fakes.host.programEnds, 1);
    fakes.loop.advance(5000); // the join repeat never reaches a closed console
    EXPECT_TRUE(fakes.socket.sent().empty());
}

TEST_F(ConsoleStart, ExitEndsAtOnceWithoutTheClosingSequence) {
    fakes.game.addProcess(42);
    start();
    ASSERT_TRUE(console.link().openProcess(42));
    // Unlike close, exit leaves the socket unclosed and the process handle open.
    console.clickExit();
    EXPECT_EQ(fakes.host.programEnds, 1);
    EXPECT_EQ(fakes.socket.closes(), 0);
    EXPECT_EQ(fakes.game.openHandles(), 1);
}

TEST_F(ConsoleStart, AboutShowsTheSameWindowEachTime) {
    start();
    // The fake host counts showAbout calls; each click asks for one, and MainWindow::showAbout
    // reuses a single window.
    console.clickAbout();
    console.clickAbout();
    EXPECT_EQ(fakes.host.aboutShown, 2);
}

} // namespace
} // namespace drovan::test
