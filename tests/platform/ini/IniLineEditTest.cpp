/*
 * Table-driven checks of the two pure text helpers. EditIniValue returns the whole file text with
 * one key's value replaced or one line inserted, or std::nullopt when the section, key or value
 * cannot form a single line that reads back. UnquoteIniValue strips one matching pair of quotes.
 */
#include "platform/ini/IniLineEdit.h"

#include <gtest/gtest.h>
#include <string>

namespace drovan::platform::ini {
namespace {

using namespace std::string_literals;

// One edit: the text before, the section, key and value given to EditIniValue, and the exact bytes
// expected back. The description is printed when the case fails.
struct EditCase {
    const char* what;
    std::string before;
    std::string section, key, value;
    std::string after;
};

// Section and key match in any case. A new line copies the file's own line break, whether LF, CR
// LF or a lone CR. A new section is preceded by exactly one blank line, with a line break added
// first if the text lacks one. Only the first matching key in the section's first block changes,
// and a NUL counts as the end of the text.
TEST(EditIniValue, ChangesOrAddsOneLineAndKeepsEveryOtherByte) {
    // The s suffix is used where the text holds a NUL, because a plain literal would cut the
    // std::string off there.
    const EditCase cases[] = {
        {"an empty file gets the section", "", "Main", "GTA3Version", "v1.0",
         "[Main]\nGTA3Version=v1.0\n"},
        {"the value part only", "[main]\n  gta3version  =  v1.0  \nX=1\n", "Main", "GTA3Version",
         "v1.1", "[main]\n  gta3version  =  v1.1\nX=1\n"},
        {"a quoted value loses its quotes", "[Main]\nK=\"old\"\n", "Main", "K", "new",
         "[Main]\nK=new\n"},
        {"a key is added after the section's last key",
         "[Main]\nA=1\n; about Other\n\n[Other]\nB=2\n", "Main", "C", "3",
         "[Main]\nA=1\nC=3\n; about Other\n\n[Other]\nB=2\n"},
        {"a key is added under a bare header", "[Main]\n[Other]\n", "Main", "A", "1",
         "[Main]\nA=1\n[Other]\n"},
        {"a last line without line break", "[Main]\nA=1", "Main", "C", "3", "[Main]\nA=1\nC=3"},
        {"a new section after a blank line", "[Main]\nA=1\n", "Other", "B", "2",
         "[Main]\nA=1\n\n[Other]\nB=2\n"},
        {"a new section after a missing line break", "[Main]\nA=1", "Other", "B", "2",
         "[Main]\nA=1\n\n[Other]\nB=2\n"},
        {"no second blank line", "[Main]\nA=1\n\n", "Other", "B", "2",
         "[Main]\nA=1\n\n[Other]\nB=2\n"},
        {"CR LF stays CR LF", "; c\r\n[Main]\r\nA=1\r\n", "Main", "C", "3",
         "; c\r\n[Main]\r\nA=1\r\nC=3\r\n"},
        {"CR LF in a new section", "[Main]\r\nA=1\r\n", "Other", "B", "2",
         "[Main]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n"},
        {"lone CRs are line breaks too", "[Main]\rA=1\rB=2\r", "Main", "A", "9",
         "[Main]\rA=9\rB=2\r"},
        {"the first of two equal keys", "[Main]\nA=1\nA=2\n", "Main", "A", "3",
         "[Main]\nA=3\nA=2\n"},
        {"a key in the section's second block", "[Main]\nA=1\n[Other]\n[MAIN]\nB=2\n", "Main", "B",
         "3", "[Main]\nA=1\n[Other]\n[MAIN]\nB=3\n"},
        {"a new key goes to the first block", "[Main]\nA=1\n[Other]\n[Main]\nB=2\n", "Main", "C",
         "3", "[Main]\nA=1\nC=3\n[Other]\n[Main]\nB=2\n"},
        {"comments and broken lines are no keys", "[Main]\n;A=1\n  # A=2\nA\n=A\n[broken\nA=5\n",
         "Main", "A", "6", "[Main]\n;A=1\n  # A=2\nA\n=A\n[broken\nA=6\n"},
        {"a key of another section is left", "[Other]\nA=1\n[Main]\nB=2\n", "Main", "A", "3",
         "[Other]\nA=1\n[Main]\nB=2\nA=3\n"},
        {"keys before any section belong to none", "A=1\n", "Main", "A", "2",
         "A=1\n\n[Main]\nA=2\n"},
        {"a header with blanks and text after it", "[ Main ] ; the main one\nA=1\n", "Main", "A",
         "2", "[ Main ] ; the main one\nA=2\n"},
        {"a byte-order mark stays in front", "\xEF\xBB\xBF[Main]\nA=1\n", "Main", "A", "2",
         "\xEF\xBB\xBF[Main]\nA=2\n"},
        {"what follows a NUL is not looked at", "[Main]\nA=1\0[Main]\nB=1\n"s, "Main", "B", "2",
         "[Main]\nA=1\nB=2\0[Main]\nB=1\n"s},
        {"blanks around a value are kept by quotes", "[Main]\nA=1\n", "Main", "A", " x ",
         "[Main]\nA=\" x \"\n"},
        {"a quoted value keeps its quotes", "[Main]\nA=1\n", "Main", "A", "'q'",
         "[Main]\nA=\"'q'\"\n"},
        {"an empty value", "[Main]\nA=1\n", "Main", "A", "", "[Main]\nA=\n"},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so every failing case is reported under its own
    // description.
    for (const auto& c : cases)
        EXPECT_EQ(EditIniValue(c.before, c.section, c.key, c.value), c.after) << c.what;
}

// Each refusal stops a line break or NUL from adding a line, or a key or section from reading back
// differently. These are an '=' or a leading comment or header sign in the key, a ']' in the
// section, blank edges, or an empty name.
TEST(EditIniValue, RefusesWhatCannotBeOneLineThatReadsBack) {
    const struct {
        const char* what;
        std::string section, key, value;
    } cases[] = {
        {"LF in the value", "Main", "A", "v1.0\n[Main]\nGTA3Version=evil"},
        {"CR in the value", "Main", "A", "v1.0\rB=2"},
        {"NUL in the value", "Main", "A", "v1\0.0"s},
        {"line break in the key", "Main", "A\nB", "1"},
        {"'=' in the key", "Main", "A=B", "1"},
        {"key starting a comment", "Main", ";A", "1"},
        {"key starting a section", "Main", "[A", "1"},
        {"blank-edged key", "Main", " A", "1"},
        {"empty key", "Main", "", "1"},
        {"']' in the section", "Ma]in", "A", "1"},
        {"blank-edged section", "Main ", "A", "1"},
        {"empty section", "", "A", "1"},
        {"line break in the section", "Main]\n[Evil", "A", "1"},
    };
    // The file is a valid one-key file every time, so a nullopt can come only from the section,
    // key or value.
    for (const auto& c : cases)
        EXPECT_EQ(EditIniValue("[Main]\nA=1\n", c.section, c.key, c.value), std::nullopt) << c.what;
}

// Only a leading and trailing quote of the same kind are removed, and only once. A lone quote,
// mismatched quotes or a quote at one end only leave the value unchanged, and doubled quotes lose
// just the outer pair.
TEST(UnquoteIniValue, RemovesOnePairOfMatchingQuotes) {
    const struct {
        std::string_view value, unquoted;
    } cases[] = {{"\"a\"", "a"},   {"'a'", "a"},           {"\"\"", ""},   {"\"", "\""},
                 {"\"a'", "\"a'"}, {"\"\"a\"\"", "\"a\""}, {"a\"", "a\""}, {"plain", "plain"}};
    for (const auto& c : cases)
        EXPECT_EQ(UnquoteIniValue(c.value), c.unquoted) << c.value;
}

} // namespace
} // namespace drovan::platform::ini
