/*
 * Keeps each fake process's memory as a map from address to byte, where only mapped addresses are
 * keys, and hands out numbered handles that map back to a process id. Port calls resolve a handle
 * through processOf, which refuses unknown or closed handles and ended processes, then check the
 * injected failures and that every byte is mapped. They change nothing unless all checks pass, and
 * each successful write is logged with its process id. The test-side poke and peek skip handles,
 * failures and the log, and throw std::out_of_range from map::at on an unknown process or unmapped
 * byte.
 */
#include "support/FakeGameProcess.h"

#include <cstring>

namespace drovan::test {

using platform::GameAddress;

platform::WindowHandle FakeGameProcess::addWindow(std::string title, std::int32_t processId) {
    // Window handles start at 0x1000 and count up, so none is 0, which findWindow returns when
    // nothing matches.
    const auto handle = nextWindow_++;
    windows_[handle] = Window{std::move(title), processId};
    return handle;
}

void FakeGameProcess::removeWindow(platform::WindowHandle window) {
    windows_.erase(window);
}

void FakeGameProcess::setMinimised(platform::WindowHandle window, bool minimised) {
    windows_.at(window).minimised = minimised;
}

void FakeGameProcess::addProcess(std::int32_t processId) {
    // Adding an existing id replaces its record, which drops its memory and makes it alive again.
    processes_[processId] = Process{};
}

void FakeGameProcess::endProcess(std::int32_t processId) {
    // The process's handles stay in handles_, but processOf refuses them from now on.
    processes_.at(processId).alive = false;
}

void FakeGameProcess::refuseOpen(std::int32_t processId, bool refuse) {
    processes_.at(processId).refuseOpen = refuse;
}

void FakeGameProcess::mapRegion(std::int32_t processId, GameAddress address, std::size_t size) {
    auto& memory = processes_.at(processId).memory;
    for (std::size_t i = 0; i < size; ++i)
        memory.try_emplace(address + i, std::byte{0});
}

void FakeGameProcess::clearFailures() {
    failingReads_.clear();
    failingWrites_.clear();
}

void FakeGameProcess::poke(std::int32_t processId, GameAddress address, const void* data,
                           std::size_t size) {
    auto& memory = processes_.at(processId).memory;
    const auto* bytes = static_cast<const std::byte*>(data);
    for (std::size_t i = 0; i < size; ++i)
        memory.at(address + i) = bytes[i];
}

void FakeGameProcess::pokeInt32(std::int32_t processId, GameAddress address, std::int32_t value) {
    poke(processId, address, &value, sizeof value);
}

void FakeGameProcess::pokeFloat(std::int32_t processId, GameAddress address, float value) {
    poke(processId, address, &value, sizeof value);
}

std::vector<std::byte> FakeGameProcess::peek(std::int32_t processId, GameAddress address,
                                             std::size_t size) const {
    const auto& memory = processes_.at(processId).memory;
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = memory.at(address + i);
    return bytes;
}

std::int32_t FakeGameProcess::peekInt32(std::int32_t processId, GameAddress address) const {
    std::int32_t value = 0;
    const auto bytes = peek(processId, address, sizeof value);
    // The bytes are copied in host byte order, matching pokeInt32.
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

std::uint32_t FakeGameProcess::peekBits(std::int32_t processId, GameAddress address) const {
    return static_cast<std::uint32_t>(peekInt32(processId, address));
}

platform::WindowHandle FakeGameProcess::findWindow(std::string_view title) {
    // The map is walked in handle order, so with duplicate titles the lowest handle wins.
    for (const auto& [handle, window] : windows_)
        if (window.title == title) return handle;
    return 0;
}

std::int32_t FakeGameProcess::windowProcessId(platform::WindowHandle window) {
    const auto it = windows_.find(window);
    // An unknown window gives process id 0.
    return it == windows_.end() ? 0 : it->second.processId;
}

platform::ProcessHandle FakeGameProcess::openProcess(std::int32_t processId) {
    // Counted before the checks, so refused opens count too.
    ++opens_;
    const auto it = processes_.find(processId);
    // Returns 0 for an unknown, ended or refusing process.
    if (it == processes_.end() || !it->second.alive || it->second.refuseOpen) return 0;
    const auto handle = nextHandle_++;
    handles_[handle] = processId;
    return handle;
}

void FakeGameProcess::closeHandle(platform::ProcessHandle process) {
    // Closing an unknown or already closed handle does nothing.
    handles_.erase(process);
}

bool FakeGameProcess::isMinimised(platform::WindowHandle window) {
    const auto it = windows_.find(window);
    return it != windows_.end() && it->second.minimised;
}

FakeGameProcess::Process* FakeGameProcess::processOf(platform::ProcessHandle handle) {
    const auto it = handles_.find(handle);
    if (it == handles_.end()) return nullptr;
    auto& process = processes_.at(it->second);
    // An ended process is treated like a closed handle.
    return process.alive ? &process : nullptr;
}

bool FakeGameProcess::mapped(const Process& process, GameAddress address, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (!process.memory.contains(address + i)) return false;
    return true;
}

bool FakeGameProcess::readMemory(platform::ProcessHandle handle, GameAddress address,
                                 std::span<std::byte> buffer) {
    // Counted before any check, so failed reads count too.
    ++reads_;
    const auto* process = processOf(handle);
    // Injected failures match only the start address: a read from 0x1000 over an injected 0x1004
    // still succeeds.
    if (!process || failingReads_.contains(address) || !mapped(*process, address, buffer.size()))
        return false;
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = process->memory.at(address + i);
    return true;
}

bool FakeGameProcess::writeMemory(platform::ProcessHandle handle, GameAddress address,
                                  std::span<const std::byte> bytes) {
    auto* process = processOf(handle);
    if (!process || failingWrites_.contains(address) || !mapped(*process, address, bytes.size()))
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        process->memory.at(address + i) = bytes[i];
    // The log records the process id resolved now, not the handle, and copies the bytes written.
    writes_.push_back({handles_.at(handle), address, {bytes.begin(), bytes.end()}});
    return true;
}

} // namespace drovan::test
