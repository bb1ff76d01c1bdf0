#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The file side of the INI profile: whole-file reads and crash-safe replacement.
namespace drovan::platform::ini {

// What identifies one version of a file on disk; a replaced or edited file gets a new one.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

struct FileContents {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;
    FileStamp stamp;
};

// Profiles are a few kilobytes; anything this large is not one.
inline constexpr std::uint64_t MaxProfileFileSize = 16 * 1024 * 1024;

// The whole file. Failed when it exists but is no regular file, cannot be read or exceeds
// MaxProfileFileSize; opening never blocks (a FIFO in its place fails instead of waiting).
FileContents ReadProfileFile(const std::filesystem::path& path);

// The stamp of the file as it is now; Missing or Failed as ReadProfileFile would say.
FileContents::Status StampProfileFile(const std::filesystem::path& path, FileStamp& stamp);

// Creates the directory and its missing parents (mode 0700, as a user's configuration folder).
bool EnsureDirectory(const std::filesystem::path& directory);

// Replaces the file by `bytes` through a temporary file in the same directory that is synced and
// then renamed over it, so the file is always either the old or the new whole. A file that is a
// symbolic link is replaced where the link points. An existing file keeps its permissions.
bool ReplaceProfileFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace drovan::platform::ini
