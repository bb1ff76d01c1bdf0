/*
 * Drives the Qt datagram socket adapter against a plain QUdpSocket on a loopback port, pumping the
 * Qt event loop until the server or the adapter has seen traffic. Each test sets the adapter's
 * remote and sends text. It then checks what the server got, what came back through the arrival
 * handler, and which error codes reached the error handler. Each arrival carries its source
 * endpoint and a fromRemote flag, which tell the configured remote apart from any other sender.
 */
#include "EventWait.h"
#include "platform/qt/QtPlatform.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drovan::test {
namespace {

using platform::Datagram;

// Copies the bytes as they are, NULs and high bytes included, so payloads compare as std::string.
std::string text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A server on loopback, and the console's socket adapter talking to it.
class QtDatagramSocketTest : public ::testing::Test {
protected:
    // Port 0 lets the system choose a free port; the handlers only record, so checks happen after
    // the event loop has delivered.
    void SetUp() override {
        ASSERT_TRUE(server_.bind(QHostAddress::LocalHost, 0));
        serverPort_ = server_.localPort();
        socket_->setArrivalHandler([this](const Datagram& d) { arrived_.push_back(d); });
        socket_->setErrorHandler([this](int error) { errors_.push_back(error); });
    }

    // The next datagram the server receives.
    std::optional<QNetworkDatagram> serverReceives() {
        // Returns an empty optional if nothing arrives within processEventsUntil's default of 5 s.
        if (!processEventsUntil([&] { return server_.hasPendingDatagrams(); })) return {};
        return server_.receiveDatagram();
    }

    bool adapterReceives(std::size_t count) {
        return processEventsUntil([&] { return arrived_.size() >= count; });
    }

    QUdpSocket server_;
    quint16 serverPort_ = 0;
    // Made before SetUp runs, and it has no remote until a test sets one.
    std::unique_ptr<platform::DatagramSocket> socket_ = platform::qt::makeDatagramSocket();
    std::vector<Datagram> arrived_;
    std::vector<int> errors_;
};

class RemoteHostForms : public QtDatagramSocketTest,
                        public ::testing::WithParamInterface<const char*> {};

// Runs with an IPv4 literal, a host name and an IPv4-mapped IPv6 literal; all three must report
// the reply's source as plain 127.0.0.1.
TEST_P(RemoteHostForms, SendsToTheServerAndReceivesItsAnswerAsFromRemote) {
    socket_->setRemote(GetParam(), serverPort_);
    // A name is looked up in the background; the first send that succeeds is the one that counts.
    ASSERT_TRUE(processEventsUntil([&] { return socket_->sendText("||DED||Bob"); }));

    const auto request = serverReceives();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->data(), QByteArray("||DED||Bob"));
    // The explicit length of 8 keeps the two bytes after "||OK||", which must arrive unchanged.
    server_.writeDatagram(QByteArray("||OK||\x01\xff", 8), request->senderAddress(),
                          static_cast<quint16>(request->senderPort()));

    ASSERT_TRUE(adapterReceives(1));
    EXPECT_EQ(text(arrived_[0].bytes), std::string("||OK||\x01\xff", 8));
    EXPECT_EQ(arrived_[0].source, (platform::Endpoint{"127.0.0.1", serverPort_}));
    // True because the reply comes from the very address and port the remote was set to.
    EXPECT_TRUE(arrived_[0].fromRemote);
    EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(Loopback, RemoteHostForms,
                         ::testing::Values("127.0.0.1", "localhost", "::ffff:127.0.0.1"));

TEST_F(QtDatagramSocketTest, AHostNameWithoutAddressIsReportedAsHostNotFound) {
    socket_->setRemote("no-such-server.invalid", serverPort_);
    // The send returns false while no address is known; the failed lookup arrives later as exactly
    // one error, 11001.
    EXPECT_FALSE(socket_->sendText("||DED||Bob"));
    ASSERT_TRUE(processEventsUntil([&] { return !errors_.empty(); }));
    EXPECT_EQ(errors_, std::vector<int>{11001});
    EXPECT_FALSE(socket_->sendText("||DED||Bob"));

    // Connecting again to a good address works, and the failed lookup reports nothing more.
    socket_->setRemote("127.0.0.1", serverPort_);
    EXPECT_TRUE(socket_->sendText("||DED||Bob"));
    // Gives any late report from the failed lookup 100 ms to show before the count is checked.
    processEventsFor(100);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(QtDatagramSocketTest, DatagramsFromAnotherEndpointAreNotFromRemote) {
    socket_->setRemote("127.0.0.1", serverPort_);
    ASSERT_TRUE(socket_->sendText("hello"));
    const auto request = serverReceives();
    ASSERT_TRUE(request);
    // The server sees the adapter's local port, which the strangers below send to.
    const auto adapterPort = static_cast<quint16>(request->senderPort());

    struct Case {
        const char* address;
        bool serverPort; // the server's port number, on another address
    };
    const Case cases[] = {{"127.0.0.1", false}, {"127.0.0.2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        QUdpSocket stranger;
        ASSERT_TRUE(stranger.bind(QHostAddress(QString::fromLatin1(c.address)),
                                  c.serverPort ? serverPort_ : 0));
        // Cleared for each case, so arrived_[0] is this stranger's datagram.
        arrived_.clear();
        stranger.writeDatagram(QByteArray("||CH||x"), QHostAddress::LocalHost, adapterPort);
        ASSERT_TRUE(adapterReceives(1));
        EXPECT_EQ(
            arrived_[0].source,
            (platform::Endpoint{c.address, static_cast<std::uint16_t>(stranger.localPort())}));
        EXPECT_FALSE(arrived_[0].fromRemote);
    }
}

TEST_F(QtDatagramSocketTest, CloseReleasesTheLocalPortAndTheNextSendOpensANewOne) {
    socket_->setRemote("127.0.0.1", serverPort_);
    ASSERT_TRUE(socket_->sendText("||DED||Bob"));
    const auto first = serverReceives();
    ASSERT_TRUE(first);
    const auto firstPort = static_cast<quint16>(first->senderPort());

    socket_->close();
    // The port is free again: someone else can take it, so the adapter cannot be using it.
    QUdpSocket taker;
    ASSERT_TRUE(taker.bind(QHostAddress::Any, firstPort));

    ASSERT_TRUE(socket_->sendText("||DED||Bob"));
    const auto second = serverReceives();
    ASSERT_TRUE(second);
    // The taker still holds the old port, so the reopened socket must have a new one; the reply
    // sent to it shows it also receives.
    EXPECT_NE(second->senderPort(), firstPort);

    server_.writeDatagram(QByteArray("OK"), second->senderAddress(),
                          static_cast<quint16>(second->senderPort()));
    ASSERT_TRUE(adapterReceives(1));
    EXPECT_TRUE(arrived_[0].fromRemote);
}

TEST_F(QtDatagramSocketTest, SendFailsWithoutAUsableRemote) {
    // Neither a missing remote nor an empty host name is reported through the error handler: the
    // sends just return false.
    EXPECT_FALSE(socket_->sendText("||DED||Bob")); // no remote set yet
    socket_->setRemote("", 2003);
    EXPECT_FALSE(socket_->sendText("||DED||Bob"));
    EXPECT_TRUE(errors_.empty());
}

// A datagram to a port where nothing listens comes back as an ICMP "port unreachable". The
// session has no connection to lose: nothing is reported and the socket goes on working.
TEST_F(QtDatagramSocketTest, UnreachablePortIsNotReportedAndTheSocketGoesOnWorking) {
    // The probe's port is freed when it leaves scope, so nothing is bound to it afterwards.
    quint16 closedPort = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        closedPort = probe.localPort();
    }
    socket_->setRemote("127.0.0.1", closedPort);
    // Event processing between sends lets any ICMP replies reach the socket before the next send.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(socket_->sendText("||DED||Bob"));
        processEventsFor(50);
    }

    // The same adapter object, not a new one, must still reach the server afterwards.
    socket_->setRemote("127.0.0.1", serverPort_);
    ASSERT_TRUE(socket_->sendText("||DED||Bob"));
    const auto request = serverReceives();
    ASSERT_TRUE(request);
    server_.writeDatagram(QByteArray("OK"), request->senderAddress(),
                          static_cast<quint16>(request->senderPort()));
    ASSERT_TRUE(adapterReceives(1));
    EXPECT_TRUE(arrived_[0].fromRemote);
    EXPECT_TRUE(errors_.empty());
}

} // namespace
} // namespace drovan::test
