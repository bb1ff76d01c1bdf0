/*
 * Moves a session through Idle, Joining, Joined and Playing in response to the console's buttons,
 * timer ticks and server replies. ConnectToServer checks the window's fields, sets the remote
 * endpoint, gives tmrConnecting a 500 ms interval and enters Joining. Each tick of that timer then
 * resends the join request until ServerAnswered sets its interval to 0. SendGameRequest (this
 * side) or GameRequested (from the server) sets tmrSync's interval and enters Playing.
 * DisconnectFromServer stops both timers, sends the leave message, closes the socket and returns
 * to Idle.
 */
#include "net/SessionControl.h"

#include "game/MemoryMap.h"
#include "net/ControlMessage.h"
#include "net/SyncPacket.h"

#include <charconv>

namespace drovan::net {

namespace {

// Written into the game's session-start cell only when this console sends the game request itself.
constexpr std::int32_t SessionStartValue = 2;

// A port is a whole number from 0 to 65535, written in decimal digits only.
std::optional<std::uint16_t> parsePort(std::string_view text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned target, from_chars takes no sign, space or prefix, so "-1" and " 80" fail.
    // stop != end rejects trailing text such as "80x". A value such as "70000" parses but fails
    // the range check.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

void SessionControl::showMessage(std::string_view text) {
    dialogs_.messageBox(text, app::ConsoleState::ProgramTitle);
}

void SessionControl::ConnectToServer() {
    // These are reset before any check, so even a refused attempt leaves the link unconfirmed and
    // the LED white.
    state_.LinkConfirmed = false;
    window_.led.colour = app::colours::white;

    // The checks stop at the first failure, each showing its message and leaving the session state
    // as it was. An address is refused only when it is shorter than 7 characters.
    if (window_.Combo1.text().empty()) return showMessage("Please select your connection");
    if (window_.nick.text.empty()) return showMessage("Please enter your nickname first");
    if (window_.cip.text.size() < 7) return showMessage("Please enter a correct ip");
    if (window_.cport.text.empty()) return showMessage("Please enter a correct port");
    const auto port = parsePort(window_.cport.text);
    if (!port) return showMessage("Please enter a correct port (a whole number from 0 to 65535)");

    // The join request itself is not sent here; it goes out on each tmrConnecting tick through
    // JoinRepeatTick, to the remote set now.
    socket_.setRemote(window_.cip.text, *port);
    window_.mpstatus.caption = "Joining: " + window_.cip.text;
    timers_.tmrConnecting->setInterval(500);
    window_.appendStatusLine("Connecting to server");
    window_.appendStatusLine("Waiting for request");
    window_.Command5.enabled = false;
    window_.Command7.enabled = true;
    window_.nick.locked = true;
    state_machine_ = SessionState::Joining;
}

void SessionControl::JoinRepeatTick() {
    socket_.sendText(JoinRequest(window_.nick.text));
}

void SessionControl::DisconnectFromServer() {
    timers_.tmrSync->setInterval(0);
    timers_.tmrConnecting->setInterval(0);
    state_.GameStartSignalled = false;
    state_.LinkConfirmed = false;
    window_.led.colour = app::colours::white;
    // The leave message must go out before close(), because the next send after close() opens a
    // new local port.
    socket_.sendText(LeaveMessage);
    window_.appendStatusLine("Disconnected from server");
    window_.Command5.enabled = true;
    window_.Command7.enabled = false;
    window_.nick.locked = false;
    socket_.close();
    state_machine_ = SessionState::Idle;
}

void SessionControl::SendGameRequest() {
    timers_.tmrSync->setInterval(state_.SyncInterval);
    socket_.send(BuildGameRequest());
    // The session-start value goes into the game's exchange cell after the request packet has been
    // handed to the socket.
    link_.writeInt32(game::ExchangeCells::SessionStartCell, SessionStartValue);
    window_.appendChatLine("Sent Game Request", false);
    state_machine_ = SessionState::Playing;
}

void SessionControl::GameRequested() {
    timers_.tmrSync->setInterval(state_.SyncInterval);
    state_machine_ = SessionState::Playing;
}

void SessionControl::ServerAnswered() {
    timers_.tmrConnecting->setInterval(0);
    // Only a Joining session advances. An answer arriving while Idle, Joined or Playing just stops
    // the join timer.
    if (state_machine_ == SessionState::Joining) state_machine_ = SessionState::Joined;
}

void SessionControl::SocketError(int errorNumber) {
    // The error number is shown as bare decimal digits, with the program title.
    showMessage(std::to_string(errorNumber));
}

} // namespace drovan::net
