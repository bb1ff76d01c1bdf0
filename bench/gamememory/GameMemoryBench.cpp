// Reads and writes of game memory through the Linux adapter against a running gta3-sim, side by
// side with the bare system calls on the same addresses. The adapter adds a handle lookup, a
// scratch copy and one check of its pidfd per call (so a recycled pid is never reached); the
// ratio printed at the end is what that costs.
#include "game/MemoryMap.h"
#include "platform/linux/X11GameProcess.h"

#include <array>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using drovan::game::GameAddress;
namespace character = drovan::game::CharacterRecord;
namespace vehicle = drovan::game::VehicleRecord;

// gta3-sim without a window, for as long as the benchmark runs.
class Sim {
public:
    // Runs the child with its stdout on a pipe and waits for its first line. ready_ is true only
    // when that line is exactly "ready " followed by the child's own pid; for pid 4242 that is
    // "ready 4242".
    Sim() {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The death signal covers the benchmark dying later; this check covers a parent that
            // had already exited before prctl ran, when the signal would never come.
            if (::getppid() != parent) ::_exit(127);
            ::dup2(out[1], STDOUT_FILENO);
            ::execl(GTA3_SIM_PATH, GTA3_SIM_PATH, "--headless", "--print-ready",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        pollfd readable{out[0], POLLIN, 0};
        char c = 0;
        // Each byte may wait up to 30000 ms. A silent child, EOF or a read error ends the loop
        // with a partial line, which leaves ready_ false.
        while (::poll(&readable, 1, 30000) == 1 && ::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        ready_ = line == "ready " + std::to_string(pid_);
    }
    ~Sim() {
        // pid_ stays -1 when the pipe or the fork failed, so nothing is killed then; waitpid reaps
        // the killed child.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

struct Setup {
    Sim sim;
    drovan::platform::X11GameProcess game;
    drovan::platform::ProcessHandle handle = 0;
    GameAddress pointerCell =
        drovan::game::MemoryMap::forRelease(drovan::game::GameRelease::v1_0).PlayerPointerCell;
    GameAddress moveVector = 0; // of the first remote player's car, as the speed replay writes

    // Follows two pointers. The 4-byte word at pointerCell is the player record's address, and the
    // word at player + character::Size + character::Vehicle is the car's address. Any early return
    // leaves moveVector at 0, which usable() reports as an error.
    Setup() {
        if (!sim.ready()) return;
        handle = game.openProcess(sim.pid());
        std::array<std::byte, 4> word{};
        std::uint32_t player = 0;
        std::uint32_t car = 0;
        if (!game.readMemory(handle, pointerCell, word)) return;
        // Copies the 4 bytes in host byte order into a 32-bit value, because the game's addresses
        // are 32-bit.
        std::memcpy(&player, word.data(), 4);
        if (!game.readMemory(handle, player + character::Size + character::Vehicle, word)) return;
        std::memcpy(&car, word.data(), 4);
        moveVector = car + vehicle::MoveX;
    }
};

Setup& setup() {
    // The simulator starts on the first benchmark that needs it and lives until program exit.
    // Members are destroyed in reverse order, so game is torn down before ~Sim kills the child.
    static Setup instance;
    return instance;
}

bool usable(benchmark::State& state) {
    if (setup().moveVector != 0) return true;
    state.SkipWithError("gta3-sim did not start or could not be opened");
    return false;
}

void AdapterRead4(benchmark::State& state) {
    if (!usable(state)) return;
    auto& s = setup();
    std::array<std::byte, 4> word{};
    for (auto _ : state) {
        bool ok = s.game.readMemory(s.handle, s.pointerCell, word);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(word);
    }
}

void BareRead4(benchmark::State& state) {
    if (!usable(state)) return;
    auto& s = setup();
    std::array<std::byte, 4> word{};
    // Targets the same cell as AdapterRead4, but goes straight to the pid, with no handle lookup
    // and no copy.
    const iovec remote{reinterpret_cast<void*>(s.pointerCell), word.size()};
    for (auto _ : state) {
        const iovec local{word.data(), word.size()};
        auto done = ::process_vm_readv(s.sim.pid(), &local, 1, &remote, 1, 0);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(word);
    }
}

void AdapterWrite12(benchmark::State& state) {
    if (!usable(state)) return;
    auto& s = setup();
    // Writes 12 zero bytes into the move vector on every iteration.
    const std::array<std::byte, 12> still{};
    for (auto _ : state) {
        bool ok = s.game.writeMemory(s.handle, s.moveVector, still);
        benchmark::DoNotOptimize(ok);
    }
}

void BareWrite12(benchmark::State& state) {
    if (!usable(state)) return;
    auto& s = setup();
    // Not const like AdapterWrite12's array, because iovec's iov_base is a non-const void*.
    std::array<std::byte, 12> still{};
    const iovec remote{reinterpret_cast<void*>(s.moveVector), still.size()};
    for (auto _ : state) {
        const iovec local{still.data(), still.size()};
        auto done = ::process_vm_writev(s.sim.pid(), &local, 1, &remote, 1, 0);
        benchmark::DoNotOptimize(done);
    }
}

constexpr int Repetitions = 5;
// With aggregates only, the reporter receives the mean, median and stddev rows of the five
// repetitions.
BENCHMARK(AdapterRead4)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BareRead4)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(AdapterWrite12)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(BareWrite12)->Repetitions(Repetitions)->ReportAggregatesOnly(true);

// The console's report, plus the medians kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* what, const std::string& adapter, const std::string& bare) {
        // Prints nothing when either benchmark has no median, for example when it was skipped, or
        // when the bare median would divide by zero. For example, an adapter median of 1200 and a
        // bare median of 1000 print 1.20x, right at the goal.
        if (!medians_.contains(adapter) || !medians_.contains(bare) || medians_[bare] <= 0) return;
        std::printf("%s: adapter %.0f ns, bare %.0f ns, ratio %.2fx (goal: at most 1.20x)\n", what,
                    medians_[adapter], medians_[bare], medians_[adapter] / medians_[bare]);
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    // The ratios can only be printed after the run, because the reporter collects the medians
    // during it.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("4-byte read", "AdapterRead4", "BareRead4");
    reporter.printRatio("12-byte write", "AdapterWrite12", "BareWrite12");
    benchmark::Shutdown();
    return 0;
}
