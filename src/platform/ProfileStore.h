#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drovan::platform {

// INI-format profile files named by their file name (for example "settings.ini"); the adapter
// decides the folder. Section and key names compare without regard to case.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // The key's value, or `defaultValue` when the file, section or key is missing; in both cases
    // cut to capacity - 1 characters (capacity counts a terminator, as on the game's platform).
    virtual std::string read(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view defaultValue, std::size_t capacity) = 0;

    // Stores the value, creating the file, section and key as needed. False when it could not.
    virtual bool write(std::string_view file, std::string_view section, std::string_view key,
                       std::string_view value) = 0;
};

} // namespace drovan::platform
