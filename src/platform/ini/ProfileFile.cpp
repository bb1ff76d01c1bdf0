/*
 * Reads, stamps and atomically replaces profile files using POSIX calls. ReadProfileFile and
 * StampProfileFile both report a missing path as Missing and other problems as Failed. Both build
 * a FileStamp from stat data so a caller can tell whether the file changed since it was parsed.
 * ReplaceProfileFile writes a uniquely named temporary file next to the target, gives it the old
 * permissions, syncs it, renames it over the target and then syncs the directory. Descriptor
 * closes every descriptor opened along the way.
 */
#include "platform/ini/ProfileFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace drovan::platform::ini {

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    // Owns fd; a negative value means there is nothing to close.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and tells whether the close reported an error (a late write failure).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Device and inode change when a rename replaces the file. Size and the nanosecond modification
// and change times catch an edit made in place.
FileStamp stampOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec),
            static_cast<std::int64_t>(info.st_mtim.tv_nsec),
            static_cast<std::int64_t>(info.st_ctim.tv_sec),
            static_cast<std::int64_t>(info.st_ctim.tv_nsec)};
}

// Partial writes are resumed and EINTR is retried. A zero-byte write counts as failure so the loop
// cannot spin forever.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncDirectory(const std::filesystem::path& directory) {
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get()); // best effort: the rename itself already happened
}

// A name no other writer uses: this process's id and a counter.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    // The counter is atomic so that concurrent callers in one process get distinct names. For
    // "/d/p.ini" in process 42 with counter 0, the name is "/d/.p.ini.42.0.tmp".
    static std::atomic<unsigned> counter{0};
    return path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) +
                                 "." + std::to_string(counter++) + ".tmp");
}

} // namespace

FileContents::Status StampProfileFile(const std::filesystem::path& path, FileStamp& stamp) {
    struct stat info {};
    // ENOTDIR, meaning a parent component is not a directory, also counts as Missing.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileContents::Status::Missing
                                                   : FileContents::Status::Failed;
    // A directory, FIFO or device in the path's place is Failed and never gets read.
    if (!S_ISREG(info.st_mode)) return FileContents::Status::Failed;
    stamp = stampOf(info);
    return FileContents::Status::Read;
}

FileContents ReadProfileFile(const std::filesystem::path& path) {
    FileContents contents;
    // O_NONBLOCK stops the open from waiting on a FIFO, and O_NOCTTY stops a terminal from
    // becoming the controlling one.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        contents.status = errno == ENOENT || errno == ENOTDIR ? FileContents::Status::Missing
                                                              : FileContents::Status::Failed;
        return contents;
    }
    // From here on an early return reports Failed. Status turns to Read only once the whole file
    // is in.
    contents.status = FileContents::Status::Failed;
    struct stat info {};
    // fstat checks the file that was actually opened, not whatever the path names now.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > MaxProfileFileSize)
        return contents;

    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return contents;
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > MaxProfileFileSize) return contents; // grew while being read
    }
    contents.status = FileContents::Status::Read;
    contents.bytes = std::move(bytes);
    // The stamp comes from the fstat taken before reading.
    contents.stamp = stampOf(info);
    return contents;
}

bool EnsureDirectory(const std::filesystem::path& directory) {
    std::filesystem::path partial;
    // Each path component is created in turn; an existing component passes through EEXIST. Because
    // a plain file also yields EEXIST, the final is_directory check is what rejects one. Mode 0700
    // applies only to the directories created here.
    for (const auto& part : directory) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return false;
    }
    std::error_code error;
    return std::filesystem::is_directory(directory, error);
}

bool ReplaceProfileFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::path target = path;
    // A symbolic link is resolved so that the rename lands on its target and the link itself
    // stays. weakly_canonical accepts a target that does not exist yet.
    if (std::filesystem::is_symlink(path, error)) {
        target = std::filesystem::weakly_canonical(path, error);
        if (error) return false;
    }

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return false;

    const std::filesystem::path temporary = temporaryBeside(target);
    // 0666 lets the umask decide a new file's permissions, as for any file the user creates.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) return false;
    bool ok = writeAll(fd.get(), bytes);
    // & 07777 keeps the permission and special bits of the old file and drops its type bits.
    if (ok && exists) ok = ::fchmod(fd.get(), existing.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd.get()) == 0;
    // The descriptor is closed even after an earlier failure, and an error from close also fails
    // the replacement.
    ok = fd.close() && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // A bare file name has no parent path, so the current directory is synced instead.
    syncDirectory(target.has_parent_path() ? target.parent_path() : ".");
    return true;
}

} // namespace drovan::platform::ini
