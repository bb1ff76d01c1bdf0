/*
 * Checks how bar-delimited control text is split into a command and a fixed array of fields, and
 * how the message builders produce such text. In the general form, "||CMD||" opens the message and
 * each following field ends at the next "||", with the last field taking whatever remains.
 * Commands beginning with CH or IN are chat: the two characters are the command and all of the
 * rest, bars included, becomes field 0. Malformed text makes the split return false and leaves the
 * message empty. The builders' output is fed back through the splitter to show both sides agree.
 */
#include "net/ControlMessage.h"

#include "net/Cp1252.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drovan::net {
namespace {

// Pieces "p1".."pN" joined as a well-formed general message.
std::vector<std::string> pieces(int count) {
    // Pieces are "p1" to "pN", so any misplaced field shows its number.
    std::vector<std::string> result;
    for (int i = 1; i <= count; ++i)
        result.push_back("p" + std::to_string(i));
    return result;
}

// Every field beyond the expected leading ones must be empty, across all ControlFieldCount fields.
void expectFields(const ControlMessage& message, const std::vector<std::string>& leading) {
    for (std::size_t i = 0; i < ControlFieldCount; ++i) {
        const std::string expected = i < leading.size() ? leading[i] : std::string();
        EXPECT_EQ(message.fields[i], expected) << "field " << i;
    }
}

struct SplitCase {
    std::string text;
    std::string command;
    std::vector<std::string> fields; // the leading fields; all later ones must be empty
};

class SplitControlMessageTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitControlMessageTest, YieldsCommandAndFields) {
    const SplitCase& c = GetParam();
    ControlMessage message;
    ASSERT_TRUE(SplitControlMessage(c.text, message));
    EXPECT_EQ(message.command, c.command);
    expectFields(message, c.fields);
}

// Each field ends at the first "||", so "||OK||a|||b||" gives "a" and then "|b".
INSTANTIATE_TEST_SUITE_P(
    GeneralForm, SplitControlMessageTest,
    testing::Values(
        // The trailing "||" leaves one empty field behind the last piece.
        SplitCase{"||OK||5||DM||", "OK", {"5", "DM", ""}},
        SplitCase{"||OK||12||CTW||2||", "OK", {"12", "CTW", "2", ""}},
        SplitCase{"||LIST||0||Ann||3||Bob||", "LIST", {"0", "Ann", "3", "Bob", ""}},
        SplitCase{"||JOINED||4||Zo\xEB||", "JOINED", {"4", "Zo\xEB", ""}},
        SplitCase{"||PING||", "PING", {}}, SplitCase{"||OK||5", "OK", {"5"}},
        SplitCase{"||X||", "X", {}},
        // Each field ends at the first "||", so a third bar belongs to the next field.
        SplitCase{"||OK||a|||b||", "OK", {"a", "|b", ""}},
        SplitCase{"||OK||||5||", "OK", {"", "5", ""}},
        // The console's own requests, as the server reads them.
        SplitCase{JoinRequest("Zo\xEB"), "DED", {"Zo\xEB"}},
        SplitCase{std::string(LeaveMessage), "QUIT", {}},
        SplitCase{std::string(PingAnswer), "PONG", {}},
        SplitCase{std::string(ListRequest), "LIST", {}}));

// "||INFO||1||" shows that only the first two characters form a chat command; "FO||1||" is kept
// whole as field 0.
INSTANTIATE_TEST_SUITE_P(
    ChatForms, SplitControlMessageTest,
    testing::Values(SplitCase{"||CHAnn: hi || there||", "CH", {"Ann: hi || there||"}},
                    SplitCase{"||INAnn: ||||", "IN", {"Ann: ||||"}},
                    SplitCase{"||CH||5||DM||", "CH", {"||5||DM||"}}, SplitCase{"||CH", "CH", {""}},
                    // A command that merely begins with CH or IN is read as chat.
                    SplitCase{"||INFO||1||", "IN", {"FO||1||"}},
                    SplitCase{ChatMessage("a||b"), "CH", {"a||b"}},
                    SplitCase{InGameChatMessage("a||b"), "IN", {"a||b"}}));

// With 52 pieces, field 51 holds "p52||" with its closing bars, showing the last field keeps the
// unsplit remainder; with exactly 51, the trailing "||" leaves field 51 empty.
TEST(SplitControlMessage, LastFieldKeepsEverythingBeyondFiftyOnePieces) {
    struct {
        int pieceCount;
        std::string field50;
        std::string field51;
    } const cases[] = {
        {51, "p51", ""},
        {52, "p51", "p52||"},
        {60, "p51", "p52||p53||p54||p55||p56||p57||p58||p59||p60||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieceCount);
        const auto all = pieces(c.pieceCount);
        ControlMessage message;
        ASSERT_TRUE(SplitControlMessage(GeneralMessage("LIST", all), message));
        EXPECT_EQ(message.command, "LIST");
        for (std::size_t i = 0; i < 50; ++i)
            EXPECT_EQ(message.fields[i], all[i]) << "field " << i;
        EXPECT_EQ(message.fields[50], c.field50);
        EXPECT_EQ(message.fields[51], c.field51);
    }
}

// Filling the message with a good split first shows that a failed split empties it rather than
// leaving stale fields.
TEST(SplitControlMessage, RejectsTextWithoutClosedCommand) {
    const std::string malformed[] = {
        "",     "|",     "||",       "|||",     "||||",
        "||OK", "||OK|", "|OK||5||", "OK||5||", std::string("\x7C\x7C\x02\x00\x00", 5)};
    for (const auto& text : malformed) {
        SCOPED_TRACE(text);
        ControlMessage message;
        // A failed split must not leave an earlier message's command for the caller to act on.
        ASSERT_TRUE(SplitControlMessage("||OK||5||DM||", message));
        EXPECT_FALSE(SplitControlMessage(text, message));
        EXPECT_EQ(message.command, "");
        expectFields(message, {});
    }
}

// "||DED||" is 7 bytes, and "Zoë" adds 3 because "ë" becomes one byte.
TEST(ControlMessageText, JoinRequestCarriesNicknameOneBytePerCharacter) {
    const std::string request = JoinRequest(Utf8ToCp1252("Zoë"));
    EXPECT_EQ(request, "||DED||Zo\xEB");
    EXPECT_EQ(request.size(), 7u + 3u);
}

// Every field, an empty last one included, is followed by "||".
TEST(ControlMessageText, GeneralMessageClosesEveryField) {
    EXPECT_EQ(GeneralMessage("OK", {"5", "DM"}), "||OK||5||DM||");
    EXPECT_EQ(GeneralMessage("PING", {}), "||PING||");
    const std::vector<std::string> list = {"0", "Ann", "3", ""};
    EXPECT_EQ(GeneralMessage("LIST", list), "||LIST||0||Ann||3||||");
}

} // namespace
} // namespace drovan::net
