// The game's memory through the Linux adapter, against gta3-sim and children of the test: what is
// read and written, what is refused, and that a handle never reaches another process.
#include "GameWorld.h"
#include "TestProcesses.h"
#include "game/MemoryMap.h"
#include "platform/linux/X11GameProcess.h"

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace drovan {
namespace game {
void PrintTo(GameRelease release, std::ostream* out) {
    *out << (release == GameRelease::v1_0 ? "v1.0" : "v1.1");
}
} // namespace game

namespace {

using game::GameAddress;
using game::GameRelease;
using game::MemoryMap;
using platform::ProcessHandle;
using platform::X11GameProcess;
namespace character = game::CharacterRecord;

constexpr std::byte Untouched{0xAA};

std::vector<std::byte> filled(std::size_t size, std::byte value = Untouched) {
    return std::vector<std::byte>(size, value);
}

std::uint32_t asWord(const std::vector<std::byte>& bytes, std::size_t at = 0) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

class GameMemoryTest : public ::testing::TestWithParam<GameRelease> {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.ready());
        handle = game.openProcess(sim.pid());
        ASSERT_NE(handle, 0u);
        std::vector<std::byte> cell(4);
        ASSERT_TRUE(game.readMemory(handle, map.PlayerPointerCell, cell));
        player = asWord(cell);
    }

    static std::vector<std::string> simArguments() {
        return {"--headless", "--release", GetParam() == GameRelease::v1_0 ? "v1.0" : "v1.1"};
    }

    std::vector<std::byte> read(GameAddress address, std::size_t size) {
        auto bytes = filled(size);
        EXPECT_TRUE(game.readMemory(handle, address, bytes)) << std::hex << address;
        return bytes;
    }

    test::SimProcess sim{simArguments()};
    X11GameProcess game;
    ProcessHandle handle = 0;
    MemoryMap map = MemoryMap::forRelease(GetParam());
    GameAddress player = 0;
};

INSTANTIATE_TEST_SUITE_P(Releases, GameMemoryTest,
                         ::testing::Values(GameRelease::v1_0, GameRelease::v1_1),
                         [](const auto& test) {
                             return test.param == GameRelease::v1_0 ? "v1_0" : "v1_1";
                         });

TEST_P(GameMemoryTest, ReadsThePlayerAndWritesTheTextLine) {
    EXPECT_NE(player, 0u);
    EXPECT_LT(player + character::Size * character::Count, GameAddress{1} << 31);
    const auto other = MemoryMap::forRelease(GetParam() == GameRelease::v1_0 ? GameRelease::v1_1
                                                                             : GameRelease::v1_0);
    EXPECT_EQ(asWord(read(other.PlayerPointerCell, 4)), 0u);

    const auto position = read(player + character::PositionX, 12);
    constexpr auto start = gamesim::GameWorld::StartPosition;
    EXPECT_EQ(asWord(position, 0), std::bit_cast<std::uint32_t>(start.x));
    EXPECT_EQ(asWord(position, 4), std::bit_cast<std::uint32_t>(start.y));
    EXPECT_EQ(asWord(position, 8), std::bit_cast<std::uint32_t>(start.z));

    std::vector<std::byte> line(game::TextLineBytes);
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = std::byte(i * 7 + 1);
    ASSERT_TRUE(game.writeMemory(handle, map.TextLineBuffer, line));
    EXPECT_EQ(read(map.TextLineBuffer, line.size()), line);
}

TEST_P(GameMemoryTest, ReadsAreWholeOrNothing) {
    const GameAddress noAccess = player + character::Size * character::Count;
    struct Case {
        const char* what;
        GameAddress address;
        std::size_t size;
    };
    const Case refused[] = {
        {"running into a no-access page", noAccess - 4, 8},
        {"inside a no-access page", noAccess, 4},
        {"an unmapped page", 0x1000, 4},
        {"past the end of the address space", ~GameAddress{0} - 1, 4},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        auto bytes = filled(c.size);
        EXPECT_FALSE(game.readMemory(handle, c.address, bytes));
        EXPECT_EQ(bytes, filled(c.size));
    }
    // The last word before the no-access page is still the game's.
    EXPECT_EQ(read(noAccess - 4, 4).size(), 4u);
}

TEST_P(GameMemoryTest, WritesAreWholeOrNothing) {
    const GameAddress noAccess = player + character::Size * character::Count;
    const auto before = read(noAccess - 8, 8);
    const auto ones = filled(16, std::byte{0x11});
    EXPECT_FALSE(game.writeMemory(handle, noAccess - 8, ones));
    EXPECT_EQ(read(noAccess - 8, 8), before) << "the reachable half was left written";

    // Across two reachable pages the write goes through.
    const GameAddress pageEnd = (player | 0xFFF) + 1;
    ASSERT_TRUE(game.writeMemory(handle, pageEnd - 8, ones));
    EXPECT_EQ(read(pageEnd - 8, 16), ones);

    EXPECT_FALSE(game.writeMemory(handle, 0x1000, ones));
}

TEST_P(GameMemoryTest, UnknownAndClosedHandlesReachNothing) {
    auto bytes = filled(4);
    EXPECT_FALSE(game.readMemory(handle + 1000, map.PlayerPointerCell, bytes));
    EXPECT_FALSE(game.readMemory(0, map.PlayerPointerCell, bytes));
    game.closeHandle(handle);
    EXPECT_FALSE(game.readMemory(handle, map.PlayerPointerCell, bytes));
    EXPECT_FALSE(game.writeMemory(handle, map.TextLineBuffer, filled(4, std::byte{0})));
    EXPECT_EQ(bytes, filled(4));
    game.closeHandle(handle); // twice is harmless
}

TEST_P(GameMemoryTest, EveryCallFailsOnceTheGameHasEnded) {
    for (const bool reaped : {false, true}) {
        SCOPED_TRACE(reaped ? "ended and reaped" : "ended, not yet reaped");
        test::SimProcess ending{simArguments()};
        ASSERT_TRUE(ending.ready());
        const ProcessHandle gone = game.openProcess(ending.pid());
        ASSERT_NE(gone, 0u);
        ending.kill(reaped);

        auto bytes = filled(4);
        EXPECT_FALSE(game.readMemory(gone, map.PlayerPointerCell, bytes));
        EXPECT_EQ(bytes, filled(4));
        EXPECT_FALSE(game.writeMemory(gone, map.TextLineBuffer, filled(4, std::byte{0})));
        EXPECT_EQ(game.openProcess(ending.pid()), 0u);
        game.closeHandle(gone);
    }
    // The game of this fixture is untouched by all that.
    EXPECT_EQ(asWord(read(map.PlayerPointerCell, 4)), player);
}

// The menu state of the game: the pointer cell holds 0 until the game starts by itself.
TEST(GameSimProcess, NoGameKeepsThePlayerPointerAtZeroUntilTheGameStarts) {
    test::SimProcess sim({"--headless", "--no-game", "--start-after", "1000"});
    ASSERT_TRUE(sim.ready());
    X11GameProcess game;
    const ProcessHandle handle = game.openProcess(sim.pid());
    ASSERT_NE(handle, 0u);
    const GameAddress cell = MemoryMap::forRelease(GameRelease::v1_0).PlayerPointerCell;
    std::vector<std::byte> word(4);
    ASSERT_TRUE(game.readMemory(handle, cell, word));
    EXPECT_EQ(asWord(word), 0u);
    EXPECT_TRUE(
        test::waitUntil([&] { return game.readMemory(handle, cell, word) && asWord(word) != 0; }));
}

// A write that runs from a writable page into a read-only one is refused, and the kernel's partial
// write on the first page is taken back. Forked copies of the test share the layout made here.
TEST(GameProcessWrite, IntoAReadOnlyPageChangesNothing) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* pages =
        ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    std::memset(pages, 0x22, 2 * page);
    ASSERT_EQ(::mprotect(static_cast<char*>(pages) + page, page, PROT_READ), 0);
    const auto boundary = reinterpret_cast<GameAddress>(pages) + page;
    test::ChildProcess child;
    ::munmap(pages, 2 * page);

    X11GameProcess game;
    const ProcessHandle handle = game.openProcess(child.pid());
    ASSERT_NE(handle, 0u);
    EXPECT_FALSE(game.writeMemory(handle, boundary - 8, filled(16, std::byte{0x33})));
    auto bytes = filled(16);
    ASSERT_TRUE(game.readMemory(handle, boundary - 8, bytes));
    EXPECT_EQ(bytes, filled(16, std::byte{0x22}));
    EXPECT_FALSE(game.writeMemory(handle, boundary, filled(4, std::byte{0x33})));
}

// A word of the test program, at the same address in every forked copy of it.
std::uint32_t Marker = 0x5EED1234;

// Without the pidfd a handle would follow the pid to the next process that gets it. As root the
// test can hand the pid of an ended child to a new copy of itself, with the same memory layout.
TEST(GameProcessIdentity, ARecycledPidIsNeverRead) {
    X11GameProcess game;
    const auto markerAddress = reinterpret_cast<GameAddress>(&Marker);
    auto first = std::make_unique<test::ChildProcess>();
    const pid_t pid = first->pid();
    const ProcessHandle handle = game.openProcess(pid);
    ASSERT_NE(handle, 0u);
    std::array<std::byte, 4> word{};
    ASSERT_TRUE(game.readMemory(handle, markerAddress, word));
    first.reset();

    std::unique_ptr<test::ChildProcess> second;
    for (int attempt = 0; attempt < 20 && !second; ++attempt) {
        std::ofstream lastPid("/proc/sys/kernel/ns_last_pid");
        if (!(lastPid << pid - 1 << std::flush))
            GTEST_SKIP() << "cannot choose the next pid here (needs root)";
        lastPid.close();
        auto candidate = std::make_unique<test::ChildProcess>();
        if (candidate->pid() == pid) second = std::move(candidate);
    }
    if (!second) GTEST_SKIP() << "another process kept taking the pid";

    // The write first: a read that finds the handle's process gone closes it for good.
    word.fill(Untouched);
    EXPECT_FALSE(game.writeMemory(handle, markerAddress, word));
    EXPECT_FALSE(game.readMemory(handle, markerAddress, word));
    const ProcessHandle fresh = game.openProcess(pid);
    ASSERT_NE(fresh, 0u);
    EXPECT_TRUE(game.readMemory(fresh, markerAddress, word));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(word), Marker);
}

TEST(GameProcessOpen, RefusesProcessesThatAreNotThere) {
    X11GameProcess game;
    test::ChildProcess zombie;
    zombie.kill(false);
    const struct {
        const char* what;
        std::int32_t pid;
    } cases[] = {
        {"pid 0", 0},
        {"a negative pid", -1},
        {"a process that has ended", test::ChildProcess::endedProcessId()},
        {"a process that has ended but is not yet reaped", zombie.pid()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game.openProcess(c.pid), 0u);
    }
}

// Drops the capability that lets root read any process, so what remains is what every user has.
bool dropPtraceCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    data[CAP_SYS_PTRACE / 32].effective &= ~(1u << (CAP_SYS_PTRACE % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// A process of the same user that has made itself non-dumpable (as a setuid program or a hardened
// game is) refuses our access; the same process left dumpable does not.
TEST(GameProcessOpen, NeedsAccessToTheProcess) {
    for (const bool dumpable : {true, false}) {
        SCOPED_TRACE(dumpable ? "dumpable" : "non-dumpable");
        test::ChildProcess target([dumpable] {
            if (!dumpable) ::prctl(PR_SET_DUMPABLE, 0);
        });
        const int opened = test::exitStatusOf([&] {
            if (!dropPtraceCapability()) return 2;
            X11GameProcess opener;
            const ProcessHandle handle = opener.openProcess(target.pid());
            return handle != 0 ? 1 : 0;
        });
        EXPECT_EQ(opened, dumpable ? 1 : 0);
    }
}

} // namespace
} // namespace drovan
