#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Helpers that turn the raw text of profile values into fields.
namespace drovan::settings {

// The field at `position` (counted from 1) of `text` split at `delimiter`. Fields may be empty;
// a position past the last field gives the last field, and a text without the delimiter gives the
// whole text for every position. A position below 1 names no field and gives "0".
std::string GetField(std::string_view text, int position, char delimiter);

// Removes leading and trailing blanks (U+0020 only), then cuts the text before its first NUL.
std::string TrimAtNul(std::string_view text);

// A number stored the way counts are: "0" placed in front of the text, the result read as a 16-bit
// whole number, so an empty text is 0. Only decimal digits convert; a sign, a blank or any other
// character, and a value above 32767, do not, and give std::nullopt.
std::optional<std::int16_t> ParseCount(std::string_view text);

// ParseCount with the failed conversion read as 0, as a field that does not convert stays 0.
std::int16_t CountOrZero(std::string_view text);

} // namespace drovan::settings
