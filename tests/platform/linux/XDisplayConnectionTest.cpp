// The adapter's link to the X display: no display means no window and no keys, never a hang or an
// exit; a display that turns up later is used; a server that goes away is survived.
#include "TestProcesses.h"
#include "platform/linux/DisplayReachability.h"
#include "platform/linux/X11GameProcess.h"
#include "platform/linux/X11Keyboard.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drovan {
namespace {

using platform::X11GameProcess;
using platform::X11Keyboard;
// Passed to each adapter so that none of the tests below waits between attempts.
constexpr std::chrono::milliseconds NoPause{0};

// Sets DISPLAY for one test and puts back what was there.
class DisplayVariable {
public:
    DisplayVariable() {
        if (const char* value = std::getenv("DISPLAY")) saved_ = value;
    }
    // Runs when each test ends, so a test that changes DISPLAY and then fails an assertion still
    // leaves the next test the original value; a DISPLAY that was set but empty is put back as the
    // empty string, not unset.
    ~DisplayVariable() {
        if (saved_)
            ::setenv("DISPLAY", saved_->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    void set(const std::string& value) { ::setenv("DISPLAY", value.c_str(), 1); }
    void unset() { ::unsetenv("DISPLAY"); }
    const std::optional<std::string>& original() const { return saved_; }

private:
    std::optional<std::string> saved_;
};

// A TCP port on 127.0.0.1 that listens, or that nothing listens on once closed.
class LocalPort {
public:
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back; with
    // listening false the socket is closed right away, so the port was free a moment ago and
    // nothing listens on it.
    explicit LocalPort(bool listening) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (listening) {
            ::listen(fd_, 4);
        } else {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LocalPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The display whose TCP port this is.
    std::string display(const std::string& prefix = "127.0.0.1") const {
        return prefix + ":" + std::to_string(port_ - 6000);
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Names that use a local transport come back reachable; only TCP names are probed, each within 500
// ms, and a host that does not resolve fails like a port nobody listens on.
TEST(DisplayReachability, ProbesOnlyDisplaysOnOtherHosts) {
    const LocalPort open(true);
    const LocalPort closed(false);
    const struct {
        std::string name;
        bool reachable;
    } cases[] = {
        {":0", true}, // local sockets are left to Xlib, which fails at once without a server
        {"unix:3.0", true},
        {"/tmp/.X11-unix/X3:0", true},
        {"node::0", true},
        {open.display(), true},
        {open.display("tcp/127.0.0.1"), true},
        {closed.display(), false},
        {closed.display("tcp/127.0.0.1"), false},
        {"no-such-host.invalid:0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::displayLooksReachable(c.name, std::chrono::milliseconds(500)),
                  c.reachable)
            << c.name;
}

TEST(XDisplayConnection, WithoutADisplayThereIsNoWindowAndNoKey) {
    DisplayVariable display;
    const LocalPort closed(false);
    // Covers DISPLAY absent, empty, a local-socket name, and a TCP name whose port nothing listens
    // on.
    for (const std::optional<std::string>& name :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{":4093"}, std::optional<std::string>{closed.display()}}) {
        SCOPED_TRACE(name.value_or("(unset)"));
        if (name)
            display.set(*name);
        else
            display.unset();
        // The adapters are built inside the loop, after DISPLAY changes, so no case reuses an
        // adapter from the case before.
        X11GameProcess game(NoPause);
        X11Keyboard keyboard(NoPause);
        const auto window = game.findWindow("GTA3");
        EXPECT_EQ(window, 0u);
        EXPECT_EQ(game.windowProcessId(12345), 0);
        EXPECT_FALSE(game.isMinimised(12345));
        EXPECT_EQ(keyboard.keyState(0x10), 0);
    }
}

TEST(XDisplayConnection, UsesADisplayThatAppearsLater) {
    DisplayVariable display;
    if (!display.original() || display.original()->empty()) GTEST_SKIP() << "no X display";
    test::SimProcess sim({});
    ASSERT_TRUE(sim.ready());

    // The adapter is built and first asked while DISPLAY is unset, then DISPLAY is restored, which
    // shows the adapter reads DISPLAY again on a later call instead of giving up for good.
    display.unset();
    X11GameProcess game(NoPause);
    EXPECT_EQ(game.findWindow("GTA3"), 0u);
    display.set(*display.original());
    // Polls until a window is found and belongs to the simulated process's pid.
    EXPECT_TRUE(test::waitUntil([&] {
        const auto window = game.findWindow("GTA3");
        return window != 0 && game.windowProcessId(window) == sim.pid();
    }));
}

// A private X server, so that the test can take it away.
class PrivateXServer {
public:
    // A failure at any step leaves name() empty, and the test then skips: no pipe, a failed fork,
    // no Xvfb, or no digits within 20 seconds.
    PrivateXServer() {
        int channel[2];
        if (::pipe2(channel, O_CLOEXEC) != 0) return;
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // With the death signal set just above, Xvfb dies with the test process even when the
            // parent ended before prctl ran.
            if (::getppid() != parent) ::_exit(127);
            const int fd = ::dup(channel[1]); // without close-on-exec
            const std::string displayFd = std::to_string(fd);
            ::execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(channel[1]);
        // The server writes its display number once it listens.
        std::string number;
        // The write end is closed above, so a child that fails or dies gives end-of-file here
        // rather than a hang; each byte waits up to 20 s, and reading stops at the newline.
        pollfd readable{channel[0], POLLIN, 0};
        char digit = 0;
        while (::poll(&readable, 1, 20000) == 1 && ::read(channel[0], &digit, 1) == 1 &&
               digit != '\n')
            number += digit;
        ::close(channel[0]);
        // For example "7\n", read byte by byte, gives ":7".
        if (!number.empty()) name_ = ":" + number;
    }
    ~PrivateXServer() { stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& name() const { return name_; }
    // Kills and reaps the server; setting pid_ to -1 makes the destructor's call, or a second
    // stop, do nothing, and a failed fork is skipped the same way.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

TEST(XDisplayConnection, OutlivesTheServerGoingAway) {
    PrivateXServer server;
    if (server.name().empty()) GTEST_SKIP() << "Xvfb cannot be started here";
    DisplayVariable display;
    display.set(server.name());

    test::SimProcess sim({});
    ASSERT_TRUE(sim.ready());
    X11GameProcess game(NoPause);
    X11Keyboard keyboard(NoPause);
    platform::WindowHandle window = 0;
    // Retries until the simulated window shows on the private server, and keeps its handle for the
    // queries made after the server is gone.
    ASSERT_TRUE(test::waitUntil([&] { return (window = game.findWindow("GTA3")) != 0; }));
    EXPECT_EQ(keyboard.keyState(0x10), 0);

    // waitpid returns only once Xvfb has exited, so its end of every connection is already closed
    // by the next line.
    server.stop();
    // Xlib's own handling would end this process at the next request.
    EXPECT_EQ(game.findWindow("GTA3"), 0u);
    EXPECT_EQ(game.windowProcessId(window), 0);
    EXPECT_FALSE(game.isMinimised(window));
    EXPECT_EQ(keyboard.keyState(0x10), 0);
}

} // namespace
} // namespace drovan
