#pragma once

#include "platform/DatagramSocket.h"

#include <QHostAddress>
#include <QUdpSocket>

namespace drovan::platform::qt {

// The console's UDP socket on a QUdpSocket of the calling thread.
class QtDatagramSocket final : public DatagramSocket {
public:
    QtDatagramSocket();
    ~QtDatagramSocket() override;
    QtDatagramSocket(const QtDatagramSocket&) = delete;
    QtDatagramSocket& operator=(const QtDatagramSocket&) = delete;

    void setRemote(std::string_view host, std::uint16_t port) override;
    bool send(std::span<const std::byte> bytes) override;
    void close() override;
    void setArrivalHandler(ArrivalHandler handler) override { arrival_ = std::move(handler); }
    void setErrorHandler(ErrorHandler handler) override { error_ = std::move(handler); }

    // The error number the console shows for a socket error (the numbering of the game's
    // platform's sockets), or 0 for an error that is not reported.
    static int errorNumber(QAbstractSocket::SocketError error);

private:
    bool ensureBound();
    void abortLookup();
    void readPending();
    void onError(QAbstractSocket::SocketError error);

    QUdpSocket socket_;
    QHostAddress remoteAddress_; // null while the host is looked up or when it has no address
    int lookupId_ = -1;          // the host lookup under way, if any
    std::uint16_t remotePort_ = 0;
    bool sending_ = false;
    ArrivalHandler arrival_;
    ErrorHandler error_;
};

} // namespace drovan::platform::qt
