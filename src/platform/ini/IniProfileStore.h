#pragma once

#include "platform/ProfileStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace drovan::platform::ini {

// Profile files in one directory, UTF-8 on disk, Windows-1252 towards the console. Reading goes
// through SimpleIni; writing edits the one line itself (see EditIniValue) and replaces the file
// atomically. A missing, unreadable or garbled file reads as defaults; a write that cannot be
// made returns false and leaves the file as it was.
class IniProfileStore final : public ProfileStore {
public:
    explicit IniProfileStore(std::filesystem::path directory);
    ~IniProfileStore() override;
    IniProfileStore(const IniProfileStore&) = delete;
    IniProfileStore& operator=(const IniProfileStore&) = delete;

    std::string read(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view defaultValue, std::size_t capacity) override;
    bool write(std::string_view file, std::string_view section, std::string_view key,
               std::string_view value) override;

    const std::filesystem::path& directory() const { return directory_; }

private:
    struct Parsed; // a file as SimpleIni parsed it, with the stamp of the version parsed

    // The parsed file, parsed again only when it changed on disk; nullptr when it is missing or
    // cannot be read.
    const Parsed* document(std::string_view file);

    std::filesystem::path directory_;
    std::map<std::string, std::unique_ptr<Parsed>, std::less<>> parsed_;
};

// $XDG_CONFIG_HOME/drovan when that variable holds an absolute path, else $HOME/.config/drovan
// (the home directory from the user database when HOME is unset).
std::filesystem::path ProfileDirectoryFor(const char* xdgConfigHome, const char* home);
std::filesystem::path DefaultProfileDirectory();

// The profile store of the user running the console.
std::unique_ptr<ProfileStore> CreateUserProfileStore();

} // namespace drovan::platform::ini
