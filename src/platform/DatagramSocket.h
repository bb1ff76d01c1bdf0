#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drovan::platform {

struct Endpoint {
    std::string address; // numeric address as the socket reports it
    std::uint16_t port = 0;

    bool operator==(const Endpoint&) const = default;
};

struct Datagram {
    std::vector<std::byte> bytes;
    Endpoint source;
    // True when the source is the remote host and port set last, compared by resolved address
    // (IPv4 and its IPv4-mapped IPv6 form count as the same address).
    bool fromRemote = false;
};

// One UDP socket with no fixed local port. The first send after construction or after close()
// binds a new local port; datagrams arriving on it are reported through the arrival handler.
class DatagramSocket {
public:
    using ArrivalHandler = std::function<void(const Datagram&)>;
    using ErrorHandler = std::function<void(int errorNumber)>;

    virtual ~DatagramSocket() = default;

    // The host is an address or a host name, as the user typed it.
    virtual void setRemote(std::string_view host, std::uint16_t port) = 0;

    // Sends one datagram to the remote host and port. False when it could not be handed to the
    // network (no remote set, name not resolved, socket error); nothing is queued for later.
    virtual bool send(std::span<const std::byte> bytes) = 0;

    // Sends a text in the single-byte code page: one byte per character, no terminator.
    bool sendText(std::string_view ansiText) {
        return send(std::as_bytes(std::span(ansiText.data(), ansiText.size())));
    }

    // Releases the local port; the next send opens the socket again on a new one.
    virtual void close() = 0;

    virtual void setArrivalHandler(ArrivalHandler handler) = 0;
    virtual void setErrorHandler(ErrorHandler handler) = 0;
};

} // namespace drovan::platform
