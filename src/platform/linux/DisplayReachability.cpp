/*
 * Decides whether an X display name needs a bounded TCP probe, and runs that probe.
 * parseTcpDisplay strips an optional protocol prefix and rejects local, DECnet and socket-path
 * forms. It then turns the display number into a port counted from 6000. displayLooksReachable
 * resolves the host and tries each address in turn with connectsWithin. That function starts a
 * non-blocking connect and waits at most the timeout for it to finish.
 */
#include "platform/linux/DisplayReachability.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace drovan::platform {

namespace {

constexpr int FirstX11TcpPort = 6000;

struct TcpDisplay {
    std::string host;
    int port = 0;
};

// The host and port of a display reached over TCP; false for a local display (or a name Xlib
// will reject by itself at once).
bool parseTcpDisplay(std::string_view name, TcpDisplay& out) {
    bool forcedTcp = false;
    // A slash at position 0 starts a path, not a protocol prefix, so only "proto/..." with a
    // non-empty protocol is stripped.
    if (auto slash = name.find('/'); slash != std::string_view::npos && slash != 0) {
        const std::string_view protocol = name.substr(0, slash);
        if (protocol == "unix" || protocol == "local") return false;
        forcedTcp = protocol == "tcp" || protocol == "inet" || protocol == "inet6";
        name.remove_prefix(slash + 1);
    }
    const auto colon = name.rfind(':');
    if (colon == std::string_view::npos) return false;
    std::string_view host = name.substr(0, colon);
    if (host.ends_with(':')) return false;   // DECnet syntax, host::display
    if (host.starts_with('/')) return false; // a socket path
    // An empty host or "unix" means a local socket, unless a TCP protocol was forced; then
    // localhost is probed over TCP.
    if (host.empty() || host == "unix") {
        if (!forcedTcp) return false;
        host = "localhost";
    }
    // Brackets around an IPv6 literal are removed before the host is resolved.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);

    std::string_view number = name.substr(colon + 1);
    // A screen number after '.' is ignored: "host:10.0" gives display 10, which is port 6010.
    number = number.substr(0, number.find('.'));
    int display = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), display);
    // The upper bound keeps the port at or below 65535. The end check rejects trailing characters
    // such as "1x".
    if (error != std::errc{} || end != number.data() + number.size() || display < 0 ||
        display > 65535 - FirstX11TcpPort)
        return false;

    out.host = std::string(host);
    out.port = FirstX11TcpPort + display;
    return true;
}

bool connectsWithin(const addrinfo& address, std::chrono::milliseconds timeout) {
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) return false;
    bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    // The connect finishes later; poll returning 1 means it completed, and SO_ERROR says whether
    // it succeeded. A timeout or a poll error leaves connected false.
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        if (::poll(&waiting, 1, static_cast<int>(timeout.count())) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
    }
    ::close(fd);
    return connected;
}

} // namespace

bool displayLooksReachable(std::string_view name, std::chrono::milliseconds timeout) {
    TcpDisplay tcp;
    // A display that is not reached over TCP is reported reachable, so Xlib can fail on it by
    // itself.
    if (!parseTcpDisplay(name, tcp)) return true;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const std::string port = std::to_string(tcp.port);
    if (::getaddrinfo(tcp.host.c_str(), port.c_str(), &hints, &addresses) != 0) return false;
    bool reachable = false;
    // The loop stops at the first address that connects. Each address gets its own timeout, so
    // several unanswering addresses wait several times the timeout.
    for (const addrinfo* address = addresses; address != nullptr && !reachable;
         address = address->ai_next)
        reachable = connectsWithin(*address, timeout);
    ::freeaddrinfo(addresses);
    return reachable;
}

} // namespace drovan::platform
