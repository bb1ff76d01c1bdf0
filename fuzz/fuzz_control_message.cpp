// Feeds arbitrary datagrams through the wire catalog the way the dispatcher does: classify, split a
// text, read every field a packet's type uses. Also checks what the split promises, so a wrong
// field boundary is a finding and not only a crash.
#include "net/ControlMessage.h"
#include "net/Cp1252.h"
#include "net/DatagramKind.h"
#include "net/SyncPacket.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace drovan::net;

void require(bool condition) {
    if (!condition) std::abort();
}

// The fields joined back with "||" give the text behind the command's closing "||", followed only
// by the delimiters of the fields that were never reached.
void checkGeneralSplit(std::string_view text, const ControlMessage& message) {
    const std::string_view body = text.substr(text.find("||", 1) + 2);
    std::string joined = message.fields[0];
    for (std::size_t i = 1; i < ControlFieldCount; ++i)
        joined.append("||").append(message.fields[i]);
    require(joined.starts_with(body));
    for (std::size_t i = body.size(); i < joined.size(); ++i)
        require(joined[i] == '|');
    for (std::size_t i = 0; i + 1 < ControlFieldCount; ++i)
        require(message.fields[i].find("||") == std::string::npos);
    require(!message.command.empty());
}

void handleText(std::string_view text) {
    ControlMessage message;
    if (!SplitControlMessage(text, message)) return;
    if (text.starts_with("||CH") || text.starts_with("||IN")) {
        require(message.fields[0] == text.substr(4));
        return;
    }
    checkGeneralSplit(text, message);
}

void handlePacket(std::span<const std::byte> packet) {
    const auto type = ReadInt16(packet, 0);
    if (!type) {
        require(packet.size() < 2);
        return;
    }
    const std::size_t needed = MinimumLength(static_cast<PacketType>(*type));
    if (packet.size() < needed) return;
    for (std::size_t offset = 2; offset + 4 <= needed; offset += 4) {
        require(ReadInt32(packet, offset).has_value());
        require(ReadFloatBits(packet, offset).has_value());
    }
    // Past the end, readers refuse instead of reading.
    require(!ReadInt32(packet, packet.size() - 3).has_value());
    require(!ReadInt32(packet, static_cast<std::size_t>(-2)).has_value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::as_bytes(std::span(data, size));
    if (ClassifyDatagram(bytes) == DatagramKind::Control) {
        handleText(DatagramText(bytes));
    } else {
        handlePacket(bytes);
    }

    // Chat reaches the window through the UTF-8 edge and comes back through it.
    const std::string_view text = DatagramText(bytes);
    require(Utf8ToCp1252(Cp1252ToUtf8(text)) == text);
    require(Utf8ToCp1252(text).size() <= text.size());
    return 0;
}
