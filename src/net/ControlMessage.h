#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Text messages framed by "||". Texts are in the single-byte code page, one char per character.
namespace drovan::net {

inline constexpr std::size_t ControlFieldCount = 52;

struct ControlMessage {
    std::string command;
    std::array<std::string, ControlFieldCount> fields; // fields 0..51, empty when absent
};

// Splits a received text into its command and 52 fields (chat forms "||CH"/"||IN" keep their
// whole body in field 0). Returns false, and leaves nothing usable, for a general-form text
// without the "||" that closes its command, and for a text that does not begin with "||".
bool SplitControlMessage(std::string_view text, ControlMessage& out);

// The general form: "||" + command + "||", then each field followed by "||". The fields must not
// contain "||" themselves, or the receiver splits them apart.
std::string GeneralMessage(std::string_view command,
                           std::initializer_list<std::string_view> fields);
std::string GeneralMessage(std::string_view command, std::span<const std::string> fields);

// The console's own text messages.
std::string JoinRequest(std::string_view nickname); // "||DED||" + nickname
inline constexpr std::string_view LeaveMessage = "||QUIT||";
inline constexpr std::string_view PingAnswer = "||PONG||";
inline constexpr std::string_view ListRequest = "||LIST||";
std::string ChatMessage(std::string_view body);       // "||CH" + body
std::string InGameChatMessage(std::string_view body); // "||IN" + body

} // namespace drovan::net
