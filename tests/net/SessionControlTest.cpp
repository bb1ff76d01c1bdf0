/*
 * Drives the console's session control through ConsoleFixture and faked ports: checks on connect
 * input, join requests sent on a 500 ms timer until the server answers, disconnecting, game
 * requests, connection type changes and socket errors. The Session fixture starts the console with
 * a valid nickname, address and port, so each test only changes what it examines. openGame
 * registers and maps a fake game process so that writes to the game can be observed.
 */
#include "game/MemoryMap.h"
#include "support/ConsoleFixture.h"

#include <gtest/gtest.h>

namespace drovan::test {
namespace {

using net::SessionState;

class Session : public ConsoleFixture {
protected:
    void SetUp() override {
        start();
        window().nick.text = "a";
        window().cip.text = "1.2.3.4"; // the shortest address accepted: 7 characters
        window().cport.text = "2003";
    }

    // Maps a region starting at ExchangeCells::First for fake process 42, so the link can open it
    // and game writes land where peekInt32 reads them.
    void openGame() {
        fakes.game.addProcess(42);
        fakes.game.mapRegion(42, game::ExchangeCells::First, 4 * game::ExchangeCells::Count);
        ASSERT_TRUE(console.link().openProcess(42));
    }

    std::vector<std::string> sentTexts() const { return fakes.socket.sentTexts(); }
};

struct RefusedInput {
    int connectionType;
    const char* nick;
    const char* cip;
    const char* cport;
    const char* message;
};

class ConnectChecks : public Session, public ::testing::WithParamInterface<RefusedInput> {};

// The lamp is set orange first so the test shows that a refusal resets it to white; advancing 2000
// ms shows that no join timer was left running.
TEST_P(ConnectChecks, TheFirstFailingCheckIsShownAndNothingElseHappens) {
    const auto& c = GetParam();
    window().Combo1.selected = c.connectionType;
    window().nick.text = c.nick;
    window().cip.text = c.cip;
    window().cport.text = c.cport;
    window().led.colour = app::colours::orange;

    console.clickConnect();
    fakes.loop.advance(2000);

    ASSERT_EQ(fakes.dialogs.messages().size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages()[0].text, c.message);
    EXPECT_EQ(fakes.dialogs.messages()[0].title, "GTA3:Drovan");
    EXPECT_TRUE(fakes.socket.sent().empty());
    EXPECT_EQ(window().led.colour, app::colours::white);
    EXPECT_TRUE(window().Command5.enabled);
    EXPECT_FALSE(window().Command7.enabled);
    EXPECT_FALSE(window().nick.locked);
    EXPECT_EQ(window().mpstatus.caption, "Idle (no connections)");
    EXPECT_EQ(console.session().state(), SessionState::Idle);
}

constexpr auto badPort = "Please enter a correct port (a whole number from 0 to 65535)";

// Rows are ordered so that each one passes every check before the one it fails: a missing
// connection type is reported even with all fields empty, and "1.2" with no nickname yields the
// nickname message, so nickname comes before address. An empty port gets the short message, while
// text, 65536, -1, an embedded space and a twenty-digit number get the range message.
INSTANTIATE_TEST_SUITE_P(
    InOrder, ConnectChecks,
    ::testing::Values(RefusedInput{-1, "", "", "", "Please select your connection"},
                      RefusedInput{1, "", "1.2", "2003", "Please enter your nickname first"},
                      RefusedInput{1, "a", "1.2.3.", "2003", "Please enter a correct ip"},
                      RefusedInput{1, "a", "1.2.3.4", "", "Please enter a correct port"},
                      RefusedInput{1, "a", "1.2.3.4", "abc", badPort},
                      RefusedInput{1, "a", "1.2.3.4", "65536", badPort},
                      RefusedInput{1, "a", "1.2.3.4", "-1", badPort},
                      RefusedInput{1, "a", "1.2.3.4", "20 03", badPort},
                      RefusedInput{1, "a", "1.2.3.4", "99999999999999999999", badPort}));

// The first request leaves at 500 ms, not at the click, and each one reads the nickname when it is
// sent; ServerAnswered stops the requests and moves the session to Joined.
TEST_F(Session, JoinRequestsGoOutEvery500MsFromConnectUntilTheServerAnswers) {
    console.clickConnect();

    EXPECT_EQ(console.session().state(), SessionState::Joining);
    EXPECT_EQ(window().mpstatus.caption, "Joining: 1.2.3.4");
    EXPECT_TRUE(window().cstat.text.ends_with("Connecting to server\r\nWaiting for request\r\n"));
    EXPECT_FALSE(window().Command5.enabled);
    EXPECT_TRUE(window().Command7.enabled);
    EXPECT_TRUE(window().nick.locked);

    fakes.loop.advance(499);
    EXPECT_TRUE(fakes.socket.sent().empty());
    fakes.loop.advance(1);
    EXPECT_EQ(sentTexts(), std::vector<std::string>{"||DED||a"});
    EXPECT_EQ(fakes.socket.sent()[0].host, "1.2.3.4");
    EXPECT_EQ(fakes.socket.sent()[0].port, 2003);

    window().nick.text = "b"; // each request carries the nickname as it is now
    fakes.loop.advance(1000);
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"||DED||a", "||DED||b", "||DED||b"}));

    console.session().ServerAnswered();
    fakes.loop.advance(2000);
    EXPECT_EQ(sentTexts().size(), 3u);
    EXPECT_EQ(console.session().state(), SessionState::Joined);
}

// Ten bytes: the 7-byte "||DED||" prefix plus one byte for each character of "Zoë".
TEST_F(Session, ANicknameTravelsInTheSingleByteCodePage) {
    window().nick.text = "Zo\xEB";
    console.clickConnect();
    fakes.loop.advance(500);
    ASSERT_EQ(fakes.socket.sent().size(), 1u);
    EXPECT_EQ(fakes.socket.sent()[0].bytes.size(), 10u);
}

// Only the send at 1000 ms is recorded; the failed one at 500 ms is not retried before the next
// tick.
TEST_F(Session, FailedJoinSendsAreRetriedAtTheNextTick) {
    console.clickConnect();
    fakes.socket.failSends(true);
    fakes.loop.advance(500);
    fakes.socket.failSends(false);
    fakes.loop.advance(500);
    EXPECT_EQ(sentTexts(), std::vector<std::string>{"||DED||a"});
}

// Two requests go out by 1000 ms, then disconnect sends "||QUIT||" and closes the socket once;
// 5000 more ms send nothing further.
TEST_F(Session, DisconnectWhileJoiningSendsTheLeaveMessageLast) {
    console.clickConnect();
    fakes.loop.advance(1000);
    console.clickDisconnect();
    fakes.loop.advance(5000);

    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"||DED||a", "||DED||a", "||QUIT||"}));
    EXPECT_EQ(fakes.socket.closes(), 1);
    EXPECT_FALSE(fakes.socket.open());
    EXPECT_EQ(console.session().state(), SessionState::Idle);
    EXPECT_TRUE(window().Command5.enabled);
    EXPECT_FALSE(window().Command7.enabled);
    EXPECT_FALSE(window().nick.locked);
    EXPECT_EQ(window().mpstatus.caption, "Joining: 1.2.3.4"); // keeps its last text
    EXPECT_TRUE(window().cstat.text.ends_with("Disconnected from server\r\n"));
}

// Disconnect zeroes both timers' intervals, clears the link and game-start flags and whitens the
// lamp.
TEST_F(Session, DisconnectStopsTheSamplerAndClearsTheSessionFlags) {
    console.clickConnect();
    console.clickSendGameRequest();
    window().led.colour = app::colours::orange;
    console.clickDisconnect();
    EXPECT_EQ(console.timers().tmrSync->interval(), 0u);
    EXPECT_EQ(console.timers().tmrConnecting->interval(), 0u);
    EXPECT_FALSE(console.state().LinkConfirmed);
    EXPECT_FALSE(console.state().GameStartSignalled);
    EXPECT_EQ(window().led.colour, app::colours::white);
}

// A nine-character address is accepted, and the new request leaves from a different local port
// than the first connection's.
TEST_F(Session, ReconnectingToAnotherAddressUsesANewLocalPort) {
    console.clickConnect();
    fakes.loop.advance(500);
    console.clickDisconnect();
    window().cip.text = "5.6.7.8.9";
    window().cport.text = "2010";
    console.clickConnect();
    fakes.loop.advance(500);

    EXPECT_EQ(window().mpstatus.caption, "Joining: 5.6.7.8.9");
    const auto& sent = fakes.socket.sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].text(), "||DED||a");
    EXPECT_EQ(sent[2].host, "5.6.7.8.9");
    EXPECT_EQ(sent[2].port, 2010);
    EXPECT_NE(sent[2].localPort, sent[0].localPort);
}

// Game requests are picked out of the sent datagrams by their 19-byte length and start with type
// 91; each appends "\r\nSent Game Request" to the textbox, and the session start cell holds 2
// after two requests.
TEST_F(Session, EachGameRequestSendsAPacketRestartsTheSamplerAndSignalsTheGame) {
    openGame();
    console.clickConnect();
    console.clickSendGameRequest();
    fakes.loop.advance(5);
    console.clickSendGameRequest();

    std::vector<std::vector<std::byte>> requests;
    for (const auto& sent : fakes.socket.sent())
        if (sent.bytes.size() == 19) requests.push_back(sent.bytes);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0][0], std::byte{91});
    EXPECT_EQ(window().textbox.text, "\r\nSent Game Request\r\nSent Game Request");
    EXPECT_EQ(console.timers().tmrSync->interval(), 18u);
    EXPECT_TRUE(console.timers().tmrSync->running());
    EXPECT_EQ(fakes.game.peekInt32(42, game::ExchangeCells::SessionStartCell), 2);
    EXPECT_EQ(console.session().state(), SessionState::Playing);
}

// With no address and no game, nothing is sent or written, yet the textbox line and the 18 ms sync
// interval still appear.
TEST_F(Session, AGameRequestWithoutGameOrServerStillRunsItsOtherSteps) {
    console.clickSendGameRequest(); // no address set yet, no game open
    EXPECT_TRUE(fakes.socket.sent().empty());
    EXPECT_TRUE(fakes.game.writes().empty());
    EXPECT_EQ(window().textbox.text, "\r\nSent Game Request");
    EXPECT_EQ(console.timers().tmrSync->interval(), 18u);
}

// Changing the connection type while playing sets the new interval and keeps the sync timer
// running.
TEST_F(Session, AConnectionTypeChangedWhilePlayingChangesTheSyncInterval) {
    console.clickConnect();
    console.clickSendGameRequest();
    console.selectConnectionType(3);
    EXPECT_EQ(console.state().SyncInterval, 5u);
    EXPECT_EQ(console.session().state(), SessionState::Playing);
    EXPECT_TRUE(console.timers().tmrSync->running());
}

// Error 10054 appears as its number alone; the session stays Joining and the next request still
// leaves at 1000 ms.
TEST_F(Session, ASocketErrorIsShownAsItsNumberAndChangesNothing) {
    console.clickConnect();
    fakes.loop.advance(500);
    fakes.socket.raiseError(10054);

    ASSERT_EQ(fakes.dialogs.messages().size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages()[0].text, "10054");
    EXPECT_EQ(fakes.dialogs.messages()[0].title, "GTA3:Drovan");
    EXPECT_EQ(console.session().state(), SessionState::Joining);
    fakes.loop.advance(500);
    EXPECT_EQ(sentTexts().size(), 2u);
}

} // namespace
} // namespace drovan::test
