/*
 * Declares a fake game process that tests build up and inspect around the GameProcess port the
 * console uses. Setup calls create windows, processes, mapped memory and injected failures. The
 * port methods work only through handles from openProcess and log what the console does. The poke
 * and peek calls let a test read or set memory directly without a handle. Handles and window
 * handles are plain counters from nonzero starting values, with 0 reserved for failure.
 */
#pragma once

#include "platform/GameProcess.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace drovan::test {

// An in-memory stand-in for the game's windows and processes. Memory is a set of mapped regions;
// an access that touches any unmapped byte fails whole, as on the game's platform.
class FakeGameProcess final : public platform::GameProcess {
public:
    // One successful writeMemory, with the process id resolved from its handle at write time and a
    // copy of the bytes.
    struct Write {
        std::int32_t processId;
        platform::GameAddress address;
        std::vector<std::byte> bytes;
    };

    // Windows and processes.
    platform::WindowHandle addWindow(std::string title, std::int32_t processId);
    // Removing a window leaves its process alive and its handles open.
    void removeWindow(platform::WindowHandle window);
    // Throws std::out_of_range for an unknown window.
    void setMinimised(platform::WindowHandle window, bool minimised);
    void addProcess(std::int32_t processId);
    void endProcess(std::int32_t processId); // every later access through its handles fails
    // Only openProcess checks this; handles already open keep working.
    void refuseOpen(std::int32_t processId, bool refuse = true);

    // Memory of a process; mapping zero-fills.
    void mapRegion(std::int32_t processId, platform::GameAddress address, std::size_t size);
    // An access fails only when its start address equals this address exactly.
    void failReadsAt(platform::GameAddress address) { failingReads_.insert(address); }
    void failWritesAt(platform::GameAddress address) { failingWrites_.insert(address); }
    void clearFailures();

    // Test-side access that bypasses handles and logs nothing.
    void poke(std::int32_t processId, platform::GameAddress address, const void* data,
              std::size_t size);
    void pokeInt32(std::int32_t processId, platform::GameAddress address, std::int32_t value);
    void pokeFloat(std::int32_t processId, platform::GameAddress address, float value);
    std::vector<std::byte> peek(std::int32_t processId, platform::GameAddress address,
                                std::size_t size) const;
    std::int32_t peekInt32(std::int32_t processId, platform::GameAddress address) const;
    std::uint32_t peekBits(std::int32_t processId, platform::GameAddress address) const;

    // What the console did.
    const std::vector<Write>& writes() const { return writes_; }
    // Clears only the log; memory keeps the written bytes.
    void clearWrites() { writes_.clear(); }
    // Counts every openProcess call, including refused ones.
    int opens() const { return opens_; }
    // closeHandle lowers this; endProcess does not, since ended processes keep their handle
    // entries.
    int openHandles() const { return static_cast<int>(handles_.size()); }
    // Only reads are counted; writes are seen through writes().
    int readsAttempted() const { return reads_; }

    // The port.
    platform::WindowHandle findWindow(std::string_view title) override;
    std::int32_t windowProcessId(platform::WindowHandle window) override;
    platform::ProcessHandle openProcess(std::int32_t processId) override;
    void closeHandle(platform::ProcessHandle process) override;
    bool isMinimised(platform::WindowHandle window) override;
    bool readMemory(platform::ProcessHandle process, platform::GameAddress address,
                    std::span<std::byte> buffer) override;
    bool writeMemory(platform::ProcessHandle process, platform::GameAddress address,
                     std::span<const std::byte> bytes) override;

private:
    struct Window {
        std::string title;
        std::int32_t processId;
        bool minimised = false;
    };
    struct Process {
        bool alive = true;
        bool refuseOpen = false;
        std::map<platform::GameAddress, std::byte> memory; // mapped bytes only
    };

    // Null for an unknown or closed handle or an ended process.
    Process* processOf(platform::ProcessHandle handle);
    static bool mapped(const Process& process, platform::GameAddress address, std::size_t size);

    std::map<platform::WindowHandle, Window> windows_;
    std::map<std::int32_t, Process> processes_;
    std::map<platform::ProcessHandle, std::int32_t> handles_;
    std::set<platform::GameAddress> failingReads_, failingWrites_;
    std::vector<Write> writes_;
    // Both counters start above zero so a valid handle is never 0, the failure value.
    platform::WindowHandle nextWindow_ = 0x1000;
    platform::ProcessHandle nextHandle_ = 0x40;
    int opens_ = 0;
    int reads_ = 0;
};

} // namespace drovan::test
