/*
 * Keeps profile values in one map keyed by the file name plus the case-folded section and key, so
 * section and key match regardless of case while the file name must match exactly. read and write
 * serve the profile interface over the same map that set and get reach directly, and only write
 * logs what it stores.
 */
#include "support/MemoryProfileStore.h"

#include <cctype>

namespace drovan::test {

std::string MemoryProfileStore::fold(std::string_view name) {
    std::string folded(name);
    // Casts through unsigned char because passing a negative char to tolower is undefined.
    for (auto& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

void MemoryProfileStore::set(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view value) {
    values_[std::string(file) + "|" + fold(section) + "|" + fold(key)] = value;
}

std::optional<std::string> MemoryProfileStore::get(std::string_view file, std::string_view section,
                                                   std::string_view key) const {
    const auto it = values_.find(std::string(file) + "|" + fold(section) + "|" + fold(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string MemoryProfileStore::read(std::string_view file, std::string_view section,
                                     std::string_view key, std::string_view defaultValue,
                                     std::size_t capacity) {
    std::string value = get(file, section, key).value_or(std::string(defaultValue));
    // Capacity counts a terminating byte as a C buffer would: capacity 4 turns "abcdef" into
    // "abc", and capacity 0 leaves room for nothing.
    if (capacity == 0) return {};
    if (value.size() > capacity - 1) value.resize(capacity - 1);
    return value;
}

bool MemoryProfileStore::write(std::string_view file, std::string_view section,
                               std::string_view key, std::string_view value) {
    if (failWrites_) return false;
    set(file, section, key, value);
    writes_.push_back(
        {std::string(file), std::string(section), std::string(key), std::string(value)});
    return true;
}

} // namespace drovan::test
