#include "net/ControlMessage.h"

namespace drovan::net {

namespace {

constexpr std::string_view Delimiter = "||";
constexpr std::string_view ChatPrefix = "||CH";
constexpr std::string_view InGameChatPrefix = "||IN";

void clear(ControlMessage& message) {
    message.command.clear();
    for (auto& field : message.fields)
        field.clear();
}

template <typename Fields>
std::string composeGeneral(std::string_view command, const Fields& fields) {
    std::string text;
    text.append(Delimiter).append(command).append(Delimiter);
    for (const auto& field : fields)
        text.append(field).append(Delimiter);
    return text;
}

} // namespace

bool SplitControlMessage(std::string_view text, ControlMessage& out) {
    clear(out);
    if (!text.starts_with(Delimiter)) return false;

    // The chat forms carry a body with no closing delimiter that may itself hold "||".
    if (text.starts_with(ChatPrefix) || text.starts_with(InGameChatPrefix)) {
        out.command = text.substr(2, 2);
        out.fields[0] = text.substr(4);
        return true;
    }

    // The command's closing "||" is searched from the second character after the opening one, so
    // a command has at least one character ("||||" has no command).
    const std::string_view afterOpening = text.substr(2);
    const std::size_t commandEnd = afterOpening.find(Delimiter, 1);
    if (commandEnd == std::string_view::npos) return false;
    out.command = afterOpening.substr(0, commandEnd);

    // The fields begin after the first "||" found from the text's second character on. That is
    // the command's closing "||" except for texts opening with "|||", whose command no handler
    // knows.
    std::string_view rest = text.substr(text.find(Delimiter, 1) + Delimiter.size());
    const std::size_t last = ControlFieldCount - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const std::size_t end = rest.find(Delimiter);
        if (end == std::string_view::npos) {
            out.fields[i] = rest;
            return true;
        }
        out.fields[i] = rest.substr(0, end);
        rest.remove_prefix(end + Delimiter.size());
    }
    // The last field is never split: whatever is left, delimiters included, stays in it.
    out.fields[last] = rest;
    return true;
}

std::string GeneralMessage(std::string_view command,
                           std::initializer_list<std::string_view> fields) {
    return composeGeneral(command, fields);
}

std::string GeneralMessage(std::string_view command, std::span<const std::string> fields) {
    return composeGeneral(command, fields);
}

std::string JoinRequest(std::string_view nickname) {
    return std::string("||DED||").append(nickname);
}

std::string ChatMessage(std::string_view body) {
    return std::string(ChatPrefix).append(body);
}

std::string InGameChatMessage(std::string_view body) {
    return std::string(InGameChatPrefix).append(body);
}

} // namespace drovan::net
