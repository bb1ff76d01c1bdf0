/*
 * Table tests for the settings text helpers. GetField picks one field of a delimited record by
 * 1-based position, and TrimAtNul cleans a profile value. ParseCount and CountOrZero turn text
 * into a 16-bit count. Each row feeds one input to its helper and names that input in the failure
 * message.
 */
#include "settings/SettingsFields.h"

#include <gtest/gtest.h>
#include <string>

namespace drovan::settings {
namespace {

using namespace std::string_literals;

// Positions are 1-based, and a position past the end returns the last field, so "1,F5,17" at 99
// gives "17"; a position of zero or below returns the text "0".
TEST(GetField, PicksTheFieldAtItsPositionAndTheLastOnePastTheEnd) {
    const struct {
        std::string_view text;
        int position;
        std::string_view field;
    } cases[] = {
        {"1,F5,17", 1, "1"},   {"1,F5,17", 2, "F5"},  {"1,F5,17", 3, "17"},  {"1,F5,17", 4, "17"},
        {"1,F5,17", 99, "17"}, {"a,,b", 2, ""},       {"a,b,", 3, ""},       {"a,b,", 9, ""},
        {",a", 1, ""},         {"whole", 1, "whole"}, {"whole", 7, "whole"}, {"", 1, ""},
        {"", 4, ""},           {"a,b", 0, "0"},       {"a,b", -3, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetField(c.text, c.position, ','), c.field)
            << '"' << c.text << "\" position " << c.position;
}

TEST(TrimAtNul, TrimsBlanksOnlyThenCutsAtTheFirstNul) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"  v1.0  ", "v1.0"},
        {"\tv1.0\t", "\tv1.0\t"}, // tabs are not blanks here
        {"   ", ""},
        {"", ""},
        {"ab\0cd"s, "ab"},
        // Blanks go first, so a blank before the NUL stays.
        {" ab \0 "s, "ab "},
        {"\0ab"s, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimAtNul(c.text), c.trimmed);
}

// Only plain digits count, leading zeros included: "0099" is 99 and "32767" is the largest. A
// sign, a blank or an overflow gives no value, empty text reads as 0, and CountOrZero turns every
// failure into 0.
TEST(ParseCount, ReadsDecimalDigitsAsASixteenBitNumberAndNothingElse) {
    const struct {
        std::string_view text;
        std::optional<std::int16_t> count;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"7", 7},
        {"123", 123},
        {"0099", 99},
        {"32767", 32767},
        {"32768", std::nullopt},  // beyond 16 bits
        {"099999", std::nullopt}, // beyond 16 bits
        {"-5", std::nullopt},     // "0-5" is no number
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCount(c.text), c.count) << '"' << c.text << '"';
        EXPECT_EQ(CountOrZero(c.text), c.count.value_or(0)) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace drovan::settings
