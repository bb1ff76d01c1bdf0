#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace drovan::test {

// Polls `condition` until it holds or `limit` has passed; true when it held.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A forked child of the test, killed and reaped when it goes out of scope. The child dies with
// the test process, so a crashed test leaves nothing behind.
class ChildProcess {
public:
    // Runs `body` in the child, which then waits until killed; returns once the body has run.
    explicit ChildProcess(const std::function<void()>& body = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Kills the child; with `reap` false it stays a zombie until reap() or destruction.
    void kill(bool reap = true);
    void reap();

    // A child that has ended and been reaped: its pid names nobody (until reused).
    static pid_t endedProcessId();

protected:
    ChildProcess(pid_t pid, bool) : pid_(pid) {}
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// gta3-sim, started with the given arguments; waits for its "ready" line.
class SimProcess : public ChildProcess {
public:
    explicit SimProcess(const std::vector<std::string>& arguments);
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
};

// Runs `body` in a forked child and returns its exit status (or -1 when it did not exit).
int exitStatusOf(const std::function<int()>& body);

} // namespace drovan::test
