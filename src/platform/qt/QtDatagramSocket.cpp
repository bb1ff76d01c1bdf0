#include "platform/qt/QtDatagramSocket.h"

#include "net/Cp1252.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <cstring>

namespace drovan::platform::qt {

namespace {

// The IPv4 form of an IPv4-mapped IPv6 address, so that an IPv4 peer is reported as one.
QHostAddress plainAddress(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

// The first address a name resolves to, IPv4 preferred (a server name usually means its IPv4
// address, and that is what the game's platform resolved); null when there is none.
QHostAddress firstAddress(const QHostInfo& info) {
    if (info.error() != QHostInfo::NoError) return {};
    const auto addresses = info.addresses();
    for (const QHostAddress& address : addresses)
        if (address.protocol() == QAbstractSocket::IPv4Protocol) return address;
    return addresses.isEmpty() ? QHostAddress() : addresses.front();
}

} // namespace

QtDatagramSocket::QtDatagramSocket() {
    QObject::connect(&socket_, &QUdpSocket::readyRead, [this] { readPending(); });
    QObject::connect(&socket_, &QUdpSocket::errorOccurred,
                     [this](QAbstractSocket::SocketError error) { onError(error); });
}

QtDatagramSocket::~QtDatagramSocket() {
    abortLookup();
    // Closing emits nothing we want to hear of any more.
    QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
}

void QtDatagramSocket::setRemote(std::string_view host, std::uint16_t port) {
    abortLookup();
    remotePort_ = port;
    const QString name = QString::fromUtf8(net::Cp1252ToUtf8(host));
    if (remoteAddress_.setAddress(name)) return;

    // A name is looked up without blocking the thread: sends fail until it is known, and the
    // join repeat asks again. A name that resolves to nothing is a socket error the user sees.
    remoteAddress_.clear();
    lookupId_ = QHostInfo::lookupHost(name, &socket_, [this](const QHostInfo& info) {
        lookupId_ = -1;
        remoteAddress_ = firstAddress(info);
        if (remoteAddress_.isNull())
            if (auto handler = error_) handler(errorNumber(QAbstractSocket::HostNotFoundError));
    });
}

void QtDatagramSocket::abortLookup() {
    if (lookupId_ < 0) return;
    QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
}

bool QtDatagramSocket::ensureBound() {
    if (socket_.state() == QAbstractSocket::BoundState) return true;
    // Dual-stack where the system has IPv6, so both kinds of server address work.
    if (socket_.bind(QHostAddress::Any, 0)) return true;
    socket_.abort();
    return socket_.bind(QHostAddress::AnyIPv4, 0);
}

bool QtDatagramSocket::send(std::span<const std::byte> bytes) {
    if (remoteAddress_.isNull()) return false;
    // Failures of a send are the caller's to handle through the result, not error events.
    sending_ = true;
    const bool bound = ensureBound();
    const qint64 written =
        bound
            ? socket_.writeDatagram(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qint64>(bytes.size()), remoteAddress_, remotePort_)
            : -1;
    sending_ = false;
    return written == static_cast<qint64>(bytes.size());
}

void QtDatagramSocket::close() {
    socket_.abort();
}

void QtDatagramSocket::readPending() {
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram received = socket_.receiveDatagram();
        if (!received.isValid()) break;
        const QHostAddress sender = received.senderAddress();
        const auto senderPort = static_cast<std::uint16_t>(received.senderPort());

        Datagram datagram;
        const QByteArray data = received.data();
        datagram.bytes.resize(static_cast<std::size_t>(data.size()));
        std::memcpy(datagram.bytes.data(), data.constData(), datagram.bytes.size());
        datagram.source = {plainAddress(sender).toString().toStdString(), senderPort};
        datagram.fromRemote = !remoteAddress_.isNull() && senderPort == remotePort_ &&
                              sender.isEqual(remoteAddress_, QHostAddress::TolerantConversion);
        // A copy: the handler may replace itself while it runs.
        if (auto handler = arrival_) handler(datagram);
    }
}

void QtDatagramSocket::onError(QAbstractSocket::SocketError error) {
    if (sending_) return;
    const int number = errorNumber(error);
    if (number == 0) return;
    if (auto handler = error_) handler(number);
}

int QtDatagramSocket::errorNumber(QAbstractSocket::SocketError error) {
    using E = QAbstractSocket::SocketError;
    switch (error) {
    // An ICMP "port unreachable" for an earlier datagram. There is no connection to refuse: the
    // server is not up (yet), the join repeat keeps asking and the status box already says that
    // we are waiting. A message box for it every half second would help no one.
    case E::ConnectionRefusedError:
        return 0;
    // A transient condition (the send buffer is full): the next datagram goes out normally.
    case E::TemporaryError:
        return 0;
    case E::RemoteHostClosedError:
        return 10054; // connection reset
    case E::HostNotFoundError:
        return 11001; // host not found
    case E::SocketAccessError:
        return 10013; // permission denied
    case E::SocketResourceError:
        return 10055; // no buffer space
    case E::SocketTimeoutError:
        return 10060; // timed out
    case E::DatagramTooLargeError:
        return 10040; // message too long
    case E::NetworkError:
        return 10050; // network down
    case E::AddressInUseError:
        return 10048; // address in use
    case E::SocketAddressNotAvailableError:
        return 10049; // address not available
    case E::UnsupportedSocketOperationError:
        return 10045; // operation not supported
    default:
        return 10107; // system call failure
    }
}

} // namespace drovan::platform::qt
