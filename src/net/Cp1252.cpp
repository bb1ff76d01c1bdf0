#include "net/Cp1252.h"

#include <array>
#include <cstdint>

namespace drovan::net {

namespace {

// Code points of bytes 0x80..0x9F; the five undefined bytes keep their own number.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char Unmappable = '?';

char toCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(static_cast<unsigned char>(codePoint));
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == codePoint) return static_cast<char>(0x80 + i);
    return Unmappable;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&out](std::uint32_t value) { out.push_back(static_cast<char>(value)); };
    const auto cp = static_cast<std::uint32_t>(codePoint);
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else {
        // Every Windows-1252 character lies in the basic multilingual plane.
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

struct Decoded {
    char32_t codePoint; // valid only when `valid`
    std::size_t length; // bytes consumed; for a malformed sequence, its maximal ill-formed part
    bool valid;
};

// One UTF-8 sequence from the start of `text` (not empty). Overlong forms, surrogates and code
// points above U+10FFFF are malformed; a malformed sequence ends before the first byte that
// cannot continue it, so that byte starts the next one.
Decoded decodeOne(std::string_view text) {
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(0);
    if (lead < 0x80) return {lead, 1, true};

    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 1, false};
    }

    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return {0, i, false};
        const unsigned char next = byteAt(i);
        const bool fitsRange =
            i == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
        if (!fitsRange) return {0, i, false};
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return {codePoint, length, true};
}

} // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = decodeOne(utf8);
        out.push_back(decoded.valid ? toCp1252(decoded.codePoint) : Unmappable);
        utf8.remove_prefix(decoded.length);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (const char c : cp1252) {
        const auto byte = static_cast<unsigned char>(c);
        appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char32_t{byte});
    }
    return out;
}

} // namespace drovan::net
