#pragma once

#include "platform/DatagramSocket.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drovan::test {

// Records what the console sends and hands it datagrams from any endpoint.
class ScriptedSocket final : public platform::DatagramSocket {
public:
    struct Sent {
        std::vector<std::byte> bytes;
        std::string host;
        std::uint16_t port;
        std::uint16_t localPort; // a new one after each close
        std::string text() const {
            return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
        }
    };

    void setRemote(std::string_view host, std::uint16_t port) override;
    bool send(std::span<const std::byte> bytes) override;
    void close() override;
    void setArrivalHandler(ArrivalHandler handler) override { arrival_ = std::move(handler); }
    void setErrorHandler(ErrorHandler handler) override { error_ = std::move(handler); }

    // Delivers a datagram now; it counts as the server's when it comes from the remote set last.
    void deliver(std::vector<std::byte> bytes, platform::Endpoint source);
    void deliverText(std::string_view text, platform::Endpoint source);
    // From the remote host and port set last.
    void deliverFromServer(std::vector<std::byte> bytes);
    void deliverTextFromServer(std::string_view text);
    void raiseError(int errorNumber);

    void failSends(bool fail) { failSends_ = fail; }

    const std::vector<Sent>& sent() const { return sent_; }
    std::vector<std::string> sentTexts() const;
    void clearSent() { sent_.clear(); }
    int closes() const { return closes_; }
    bool open() const { return open_; }
    const std::string& remoteHost() const { return host_; }
    std::uint16_t remotePort() const { return port_; }

private:
    ArrivalHandler arrival_;
    ErrorHandler error_;
    std::vector<Sent> sent_;
    std::string host_;
    std::uint16_t port_ = 0;
    bool open_ = false;
    bool failSends_ = false;
    int closes_ = 0;
    std::uint16_t localPort_ = 50000;
};

} // namespace drovan::test
