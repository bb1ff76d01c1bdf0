#include "net/Cp1252.h"

#include <gtest/gtest.h>
#include <string>

namespace drovan::net {
namespace {

TEST(Cp1252, ConvertsBothWays) {
    struct {
        std::string utf8;
        std::string cp1252;
    } const cases[] = {
        {"Drovan 1.0 ||CH", "Drovan 1.0 ||CH"},
        {"Zoë", "Zo\xEB"},
        {"\xC2\xA0", "\xA0"}, // no-break space, first code above the gap
        {"ÿ", "\xFF"},
        {"€", "\x80"},
        {"‚ƒ„…†‡ˆ‰Š‹Œ", "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C"},
        {"Ž‘’“”•–—˜™š›œžŸ", "\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        // The undefined codes stand for the control characters of the same number.
        {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    }
}

TEST(Cp1252, CountsCharactersNotUtf8Bytes) {
    EXPECT_EQ(Utf8ToCp1252("Zoë").size(), 3u);
    EXPECT_EQ(Utf8ToCp1252("€€€€€€€").size(), 7u);
}

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, ReplacesWhatItCannotCarryWithQuestionMarks) {
    struct {
        std::string utf8;
        std::string cp1252;
    } const cases[] = {
        {"日本", "??"},
        {"a😀b", "a?b"},    // one character, four bytes
        {"\xC2\x80", "?"}, // U+0080: byte 0x80 means the euro sign instead
        {"\xC2\x9F", "?"},
        {"\x80", "?"},     // lone continuation byte
        {"\xE2\x82", "?"}, // truncated euro sign
        {"\xE2\x82"
         "A",
         "?A"},                       // truncated, and the next byte still counts
        {"\xC0\xAF", "??"},           // overlong '/'
        {"\xE0\x80\xAF", "???"},      // overlong '/' in three bytes
        {"\xED\xA0\x80", "???"},      // surrogate half
        {"\xF4\x90\x80\x80", "????"}, // above U+10FFFF
        {"\xF5\xFF\xFE", "???"},
        {"\xC3", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

} // namespace
} // namespace drovan::net
