/*
 * Turns raw profile text into values: fields split at a delimiter, blank trimming with a cut at
 * NUL, and stored counts.
 */
#include "settings/SettingsFields.h"

#include <limits>

namespace drovan::settings {

std::string GetField(std::string_view text, int position, char delimiter) {
    if (position < 1) return "0";
    std::size_t begin = 0;
    // Each pass takes one field. When no delimiter remains, end is npos and substr takes the rest,
    // so for "a,,b" position 2 gives "" and position 5 gives "b".
    for (int field = 1;; ++field) {
        const std::size_t end = text.find(delimiter, begin);
        if (field == position || end == std::string_view::npos)
            return std::string(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::string TrimAtNul(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // Trimming comes before the NUL cut, so blanks ahead of a NUL stay: "ab \0x" gives "ab ".
    return std::string(text.substr(0, text.find('\0')));
}

std::optional<std::int16_t> ParseCount(std::string_view text) {
    // The "0" in front only matters for the empty text; it cannot change a number.
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so int cannot overflow: "32768" fails, "0032767" gives 32767.
        if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

std::int16_t CountOrZero(std::string_view text) {
    return ParseCount(text).value_or(0);
}

} // namespace drovan::settings
