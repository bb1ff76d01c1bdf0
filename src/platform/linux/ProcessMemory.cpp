#include "platform/linux/ProcessMemory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

namespace drovan::platform {

namespace {

std::uint64_t pageSize() {
    static const auto size = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

int openPidfd(std::int32_t processId) {
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0u));
}

bool fitsAddressSpace(GameAddress address, std::size_t size) {
    return address <= std::numeric_limits<std::uintptr_t>::max() - size;
}

ssize_t transfer(pid_t processId, void* local, GameAddress remote, std::size_t size, bool writing) {
    const iovec localVector{local, size};
    const iovec remoteVector{reinterpret_cast<void*>(static_cast<std::uintptr_t>(remote)), size};
    return writing ? ::process_vm_writev(processId, &localVector, 1, &remoteVector, 1, 0)
                   : ::process_vm_readv(processId, &localVector, 1, &remoteVector, 1, 0);
}

// Whether we may transfer memory of `processId` at all. The kernel checks the caller's access to
// the process before it looks at the address, so a read at address 0 (unmapped in any ordinary
// process) that fails with EFAULT has passed every access check, without reading anything.
bool mayAccess(std::int32_t processId) {
    std::byte probe{};
    const ssize_t result = transfer(processId, &probe, 0, sizeof probe, false);
    return result == static_cast<ssize_t>(sizeof probe) || (result < 0 && errno == EFAULT);
}

} // namespace

ProcessMemory::~ProcessMemory() {
    for (const Entry& entry : entries_)
        ::close(entry.pidfd);
}

ProcessHandle ProcessMemory::open(std::int32_t processId) {
    if (processId <= 0) return 0;
    // The pidfd is taken first and checked after the probe: a process that is still running then
    // is the one the probe reached, since its pid cannot have been given to anyone else meanwhile.
    const int pidfd = openPidfd(processId);
    if (pidfd < 0) return 0;
    Entry entry{nextHandle_, pidfd, processId, false};
    if (!mayAccess(processId) || !stillRunning(entry)) {
        ::close(pidfd);
        return 0;
    }
    ++nextHandle_; // never reused, so a stale handle cannot name a later process
    entries_.push_back(entry);
    return entry.handle;
}

void ProcessMemory::close(ProcessHandle handle) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [handle](const Entry& entry) { return entry.handle == handle; });
    if (it == entries_.end()) return;
    ::close(it->pidfd);
    entries_.erase(it);
}

ProcessMemory::Entry* ProcessMemory::find(ProcessHandle handle) {
    for (Entry& entry : entries_)
        if (entry.handle == handle) return entry.ended ? nullptr : &entry;
    return nullptr;
}

// A pidfd turns readable once its process has exited.
bool ProcessMemory::stillRunning(Entry& entry) {
    pollfd exited{entry.pidfd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&exited, 1, 0);
    } while (ready < 0 && errno == EINTR);
    if (ready != 0) entry.ended = true;
    return !entry.ended;
}

bool ProcessMemory::read(ProcessHandle handle, GameAddress address, std::span<std::byte> buffer) {
    Entry* entry = find(handle);
    if (entry == nullptr || !fitsAddressSpace(address, buffer.size())) return false;

    // A failed transfer may have filled part of what it was given: read into scratch and copy
    // only a complete result.
    std::byte* scratch = scratchFor(buffer.size());
    const ssize_t done = transfer(entry->processId, scratch, address, buffer.size(), false);
    // Checked after the transfer: if the process still runs now, the pid was still its own while
    // we read, so the bytes are the game's and not those of a process that inherited the pid.
    if (done != static_cast<ssize_t>(buffer.size()) || !stillRunning(*entry)) return false;
    if (!buffer.empty()) std::memcpy(buffer.data(), scratch, buffer.size());
    return true;
}

bool ProcessMemory::write(ProcessHandle handle, GameAddress address,
                          std::span<const std::byte> bytes) {
    Entry* entry = find(handle);
    if (entry == nullptr || !fitsAddressSpace(address, bytes.size())) return false;
    // A write cannot be taken back, so the process is checked before it: a stale handle whose pid
    // now belongs to somebody else never writes there.
    if (!stillRunning(*entry)) return false;
    if (bytes.empty()) return true;

    // process_vm_writev only reads from our side.
    void* source = const_cast<std::byte*>(bytes.data());
    const auto size = static_cast<ssize_t>(bytes.size());
    // Within one page the kernel writes all or nothing.
    if (address / pageSize() == (address + bytes.size() - 1) / pageSize())
        return transfer(entry->processId, source, address, bytes.size(), true) == size;

    // Across pages it writes the pages it can reach and stops at the first it cannot, so keep
    // what was there and put it back when the write stops short.
    std::byte* original = scratchFor(bytes.size());
    if (transfer(entry->processId, original, address, bytes.size(), false) != size) return false;
    const ssize_t written = transfer(entry->processId, source, address, bytes.size(), true);
    if (written == size) return true;
    if (written > 0)
        transfer(entry->processId, original, address, static_cast<std::size_t>(written), true);
    return false;
}

std::byte* ProcessMemory::scratchFor(std::size_t size) {
    if (size <= smallScratch_.size()) return smallScratch_.data();
    largeScratch_.resize(size);
    return largeScratch_.data();
}

} // namespace drovan::platform
