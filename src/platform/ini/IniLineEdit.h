#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drovan::platform::ini {

// Sets `key` in `section` of the INI text `text` (UTF-8) and returns the new text. Only one line
// changes: the value part of the key's first line, or a new key line at the end of the section's
// first block, or a new section at the end. Every other byte stays as it was, line endings
// included. Lines are seen the way SimpleIni parses them (';' and '#' start comments, names
// compare without regard to ASCII case, the text ends at a NUL), so what is written here is what
// the next read finds.
//
// std::nullopt when the names or the value cannot be written as one line that reads back the
// same: a line break or NUL anywhere, an empty or blank-edged name, ']' in a section name, '=' in
// a key name, or a key name that would start a section or a comment.
std::optional<std::string> EditIniValue(std::string_view text, std::string_view section,
                                        std::string_view key, std::string_view value);

// The value as SimpleIni hands it over (blanks around it already removed), without one pair of
// matching surrounding quotes ("..." or '...').
std::string_view UnquoteIniValue(std::string_view value);

} // namespace drovan::platform::ini
