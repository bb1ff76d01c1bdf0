#include "platform/ini/IniProfileStore.h"

#include "net/Cp1252.h"
#include "platform/ini/IniLineEdit.h"
#include "platform/ini/ProfileFile.h"

#include <SimpleIni.h>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace drovan::platform::ini {

struct IniProfileStore::Parsed {
    FileStamp stamp;
    // UTF-8 on disk; several lines with one key are all kept so that the first one can win, as
    // the line a write changes is the first one too.
    CSimpleIniA ini{true, true, false};
};

namespace {

// A plain file name inside the profile directory, never a path that leads out of it.
bool isFileName(std::string_view file) {
    return !file.empty() && file != "." && file != ".." &&
           file.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool hasNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

std::string cutToCapacity(std::string value, std::size_t capacity) {
    value.resize(std::min(value.size(), capacity == 0 ? 0 : capacity - 1));
    return value;
}

// The value of the key's first line in the file, blanks around it already gone.
std::optional<std::string_view> firstValue(const CSimpleIniA& ini, const std::string& section,
                                           const std::string& key) {
    CSimpleIniA::TNamesDepend values;
    if (!ini.GetAllValues(section.c_str(), key.c_str(), values) || values.empty())
        return std::nullopt;
    const auto first = std::min_element(values.begin(), values.end(),
                                        [](auto& a, auto& b) { return a.nOrder < b.nOrder; });
    return std::string_view(first->pItem);
}

} // namespace

IniProfileStore::IniProfileStore(std::filesystem::path directory)
    : directory_(std::move(directory)) {}

IniProfileStore::~IniProfileStore() = default;

const IniProfileStore::Parsed* IniProfileStore::document(std::string_view file) {
    const std::filesystem::path path = directory_ / file;
    FileStamp stamp;
    if (StampProfileFile(path, stamp) != FileContents::Status::Read) return nullptr;
    const auto cached = parsed_.find(file);
    if (cached != parsed_.end() && cached->second->stamp == stamp) return cached->second.get();

    parsed_.erase(std::string(file));
    FileContents contents = ReadProfileFile(path);
    if (contents.status != FileContents::Status::Read) return nullptr;
    auto parsed = std::make_unique<Parsed>();
    parsed->stamp = contents.stamp;
    if (parsed->ini.LoadData(contents.bytes.data(), contents.bytes.size()) < 0) return nullptr;
    return parsed_.emplace(std::string(file), std::move(parsed)).first->second.get();
}

std::string IniProfileStore::read(std::string_view file, std::string_view section,
                                  std::string_view key, std::string_view defaultValue,
                                  std::size_t capacity) {
    std::string value(defaultValue);
    try {
        if (isFileName(file) && !hasNul(section) && !hasNul(key)) {
            if (const Parsed* parsed = document(file)) {
                if (const auto found =
                        firstValue(parsed->ini, net::Cp1252ToUtf8(section), net::Cp1252ToUtf8(key)))
                    value = net::Utf8ToCp1252(UnquoteIniValue(*found));
            }
        }
    } catch (...) {
        // A file that cannot be taken in reads as missing.
        value = std::string(defaultValue);
    }
    return cutToCapacity(std::move(value), capacity);
}

bool IniProfileStore::write(std::string_view file, std::string_view section, std::string_view key,
                            std::string_view value) {
    try {
        if (!isFileName(file)) return false;
        const std::filesystem::path path = directory_ / file;
        // A file that exists but cannot be read is never replaced: its other keys would be lost.
        const FileContents current = ReadProfileFile(path);
        if (current.status == FileContents::Status::Failed) return false;
        const auto edited = EditIniValue(current.bytes, net::Cp1252ToUtf8(section),
                                         net::Cp1252ToUtf8(key), net::Cp1252ToUtf8(value));
        if (!edited || !EnsureDirectory(directory_)) return false;
        parsed_.erase(std::string(file));
        return ReplaceProfileFile(path, *edited);
    } catch (...) {
        return false;
    }
}

std::filesystem::path ProfileDirectoryFor(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base-directory rules say.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return std::filesystem::path(xdgConfigHome) / "drovan";
    const std::filesystem::path base =
        home != nullptr && home[0] != '\0' ? std::filesystem::path(home) : std::filesystem::path();
    return base / ".config" / "drovan";
}

std::filesystem::path DefaultProfileDirectory() {
    const char* home = std::getenv("HOME");
    std::string fromUserDatabase;
    if (home == nullptr || home[0] == '\0') {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr)
            fromUserDatabase = found->pw_dir;
        home = fromUserDatabase.c_str();
    }
    return ProfileDirectoryFor(std::getenv("XDG_CONFIG_HOME"), home);
}

std::unique_ptr<ProfileStore> CreateUserProfileStore() {
    return std::make_unique<IniProfileStore>(DefaultProfileDirectory());
}

} // namespace drovan::platform::ini
