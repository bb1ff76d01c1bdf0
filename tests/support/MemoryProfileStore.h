/*
 * Declares an in-memory profile store for tests, which seed values with set, inspect them with get
 * and check writes() for what the code under test wrote, in order and with names as given.
 */
#pragma once

#include "platform/ProfileStore.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace drovan::test {

// Profile files in memory; section and key names compare without regard to case.
class MemoryProfileStore final : public platform::ProfileStore {
public:
    // One accepted write, with file, section and key in the case they were passed rather than
    // folded.
    struct Write {
        std::string file, section, key, value;
    };

    void set(std::string_view file, std::string_view section, std::string_view key,
             std::string_view value);
    std::optional<std::string> get(std::string_view file, std::string_view section,
                                   std::string_view key) const;
    // While set, write returns false and neither stores nor logs anything.
    void failWrites(bool fail) { failWrites_ = fail; }

    std::string read(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view defaultValue, std::size_t capacity) override;
    bool write(std::string_view file, std::string_view section, std::string_view key,
               std::string_view value) override;

    const std::vector<Write>& writes() const { return writes_; }

private:
    static std::string fold(std::string_view name);
    std::map<std::string, std::string> values_; // "file|section|key", names folded
    std::vector<Write> writes_;
    bool failWrites_ = false;
};

} // namespace drovan::test
