/*
 * Sets one key in INI text by splitting the text into classified lines and then changing or
 * inserting exactly one line. splitLines steps past a leading byte-order mark, records each line's
 * byte offsets and calls classify to tag it as blank, comment, section header, key or other.
 * EditIniValue walks those lines looking for the section and key, comparing names without regard
 * to ASCII case. writable rejects input that would not read back as written. encodeValue quotes
 * values that reading would otherwise alter, and lineBreakOf picks the break style for any line
 * that gets inserted.
 */
#include "platform/ini/IniLineEdit.h"

#include <vector>

namespace drovan::platform::ini {

namespace {

// Skipped at the start of the text, so these bytes never become part of the first line's name.
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isQuotePair(std::string_view value) {
    return value.size() >= 2 && value.front() == value.back() &&
           (value.front() == '"' || value.front() == '\'');
}

struct Line {
    enum class Kind { Blank, Comment, Section, Key, Other };
    Kind kind = Kind::Other;
    std::size_t begin = 0;      // first byte of the line
    std::size_t end = 0;        // first byte of its line break (or the end of the text)
    std::size_t next = 0;       // first byte after its line break
    std::string_view name;      // section or key name
    std::size_t valueBegin = 0; // key lines: first byte after '=' and the blanks after it
};

// Leading blanks are skipped, then the first character decides the kind. A '[' with no ']' after
// it, or an '=' as the first character (an empty name), leaves the line as Other. For "  key =
// value": content starts at byte 2 and equals is 4. valueBegin is 2+4+1 = 7 (the blank), and the
// loop moves it on to 8, the 'v'.
Line classify(std::string_view text, std::size_t begin, std::size_t end) {
    Line line;
    line.begin = begin;
    line.end = end;
    std::size_t p = begin;
    while (p < end && isBlank(text[p]))
        ++p;
    if (p == end) {
        line.kind = Line::Kind::Blank;
        return line;
    }
    const std::string_view content = text.substr(p, end - p);
    if (content.front() == ';' || content.front() == '#') {
        line.kind = Line::Kind::Comment;
    } else if (content.front() == '[') {
        const std::size_t close = content.find(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            // The name is what lies between '[' and the first ']', trimmed. Anything after that
            // ']' is ignored.
            line.name = trimBlanks(content.substr(1, close - 1));
        }
    } else if (const std::size_t equals = content.find('=');
               equals != std::string_view::npos && equals > 0) {
        line.kind = Line::Kind::Key;
        line.name = trimBlanks(content.substr(0, equals));
        line.valueBegin = p + equals + 1;
        while (line.valueBegin < end && isBlank(text[line.valueBegin]))
            ++line.valueBegin;
    }
    return line;
}

// The lines of the text up to its first NUL, past a leading byte-order mark.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t p = text.substr(0, Utf8Bom.size()) == Utf8Bom ? Utf8Bom.size() : 0;
    while (p < text.size()) {
        std::size_t end = p;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        Line line = classify(text, p, end);
        line.next = end;
        // "\r\n" counts as one two-byte break, while a lone '\r' or '\n' is one byte. So next
        // equals end only for a final line without a break.
        if (end < text.size()) line.next += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back(line);
        p = line.next;
    }
    return lines;
}

std::string_view lineBreakOf(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    // The first break in the text sets the style for inserted lines. Text with no break at all
    // gets "\n".
    if (at == std::string_view::npos || text[at] == '\n') return "\n";
    return text.compare(at, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

bool writable(std::string_view section, std::string_view key, std::string_view value) {
    const auto hasBreakOrNul = [](std::string_view s) {
        // The explicit length 3 puts the NUL into the set; the plain literal would end before it.
        return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
    };
    const auto nameOk = [&](std::string_view name) {
        return !name.empty() && !hasBreakOrNul(name) && trimBlanks(name) == name;
    };
    // nameOk has already ruled out an empty key by the time key.front() is read, so front() is
    // never called on an empty view.
    return nameOk(section) && section.find(']') == std::string_view::npos && nameOk(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';' &&
           key.front() != '#' && !hasBreakOrNul(value);
}

// Blanks at either end or a surrounding quote pair would be lost on reading; quotes keep them.
std::string encodeValue(std::string_view value) {
    // " a" is written as "\" a\"". A value that is itself "\"x\"" is written as "\"\"x\"\"", and
    // UnquoteIniValue turns that back into "\"x\"".
    const bool quote =
        !value.empty() && (isBlank(value.front()) || isBlank(value.back()) || isQuotePair(value));
    return quote ? "\"" + std::string(value) + "\"" : std::string(value);
}

} // namespace

std::string_view UnquoteIniValue(std::string_view value) {
    // Only one pair is removed, so a doubly quoted value keeps its inner quotes.
    return isQuotePair(value) ? value.substr(1, value.size() - 2) : value;
}

std::optional<std::string> EditIniValue(std::string_view text, std::string_view section,
                                        std::string_view key, std::string_view value) {
    if (!writable(section, key, value)) return std::nullopt;
    // Bytes after the first NUL are not parsed but stay in `edited`. A new section is inserted at
    // visible.size(), which is before that NUL.
    const std::string_view visible = text.substr(0, text.find('\0'));
    const std::vector<Line> lines = splitLines(visible);
    const std::string_view lineBreak = lineBreakOf(visible);
    const std::string keyLine = std::string(key) + "=" + encodeValue(value);

    std::string edited(text);
    // Only the first header of the section, and its keys, can become the anchor. Later blocks with
    // the same name are still searched, so an existing key found there is replaced in place.
    const Line* anchor = nullptr; // last header or key line of the section's first block
    bool inSection = false, firstBlock = false;
    for (const Line& line : lines) {
        if (line.kind == Line::Kind::Section) {
            inSection = sameName(line.name, section);
            firstBlock = inSection && anchor == nullptr;
            if (firstBlock) anchor = &line;
        } else if (line.kind == Line::Kind::Key && inSection) {
            if (sameName(line.name, key)) {
                // Everything from the value's first byte to the line break is replaced, including
                // trailing blanks. The break itself stays.
                edited.replace(line.valueBegin, line.end - line.valueBegin, encodeValue(value));
                return edited;
            }
            if (firstBlock) anchor = &line;
        }
    }

    if (anchor != nullptr) {
        // When the anchor line ends in a break, the new line goes after that break, followed by
        // its own break. When the anchor is the last line and has no break, a break is put before
        // the key line instead.
        if (anchor->next > anchor->end)
            edited.insert(anchor->next, keyLine + std::string(lineBreak));
        else
            edited.insert(anchor->end, std::string(lineBreak) + keyLine);
        return edited;
    }

    std::string appended;
    if (!lines.empty()) {
        // A final line without a break first gets one, and a non-blank final line gets a blank
        // line after it. For "a=1" the result is "a=1\n\n[s]\nk=v\n". Empty text gets just
        // "[s]\nk=v\n".
        if (lines.back().next == lines.back().end) appended += lineBreak;
        if (lines.back().kind != Line::Kind::Blank) appended += lineBreak;
    }
    appended += "[" + std::string(section) + "]" + std::string(lineBreak) + keyLine +
                std::string(lineBreak);
    edited.insert(visible.size(), appended);
    return edited;
}

} // namespace drovan::platform::ini
