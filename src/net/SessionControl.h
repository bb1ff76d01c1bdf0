#pragma once

#include "app/ConsoleState.h"
#include "app/ConsoleTimers.h"
#include "app/ConsoleWindow.h"
#include "game/GameLink.h"
#include "platform/DatagramSocket.h"
#include "platform/Dialogs.h"

namespace drovan::net {

enum class SessionState { Idle, Joining, Joined, Playing };

// Joining and leaving the server, the join repeat and the game request.
class SessionControl {
public:
    SessionControl(app::ConsoleWindow& window, app::ConsoleState& state, app::ConsoleTimers& timers,
                   platform::DatagramSocket& socket, platform::Dialogs& dialogs,
                   game::GameLink& link)
        : window_(window), state_(state), timers_(timers), socket_(socket), dialogs_(dialogs),
          link_(link) {}

    void ConnectToServer();
    void DisconnectFromServer();
    void SendGameRequest();

    void JoinRepeatTick(); // each tick of tmrConnecting
    void SocketError(int errorNumber);

    // The first datagram from the server: the join repeat stops.
    void ServerAnswered();
    // A game request from the server: the sampler starts.
    void GameRequested();

    SessionState state() const { return state_machine_; }

private:
    void showMessage(std::string_view text);

    app::ConsoleWindow& window_;
    app::ConsoleState& state_;
    app::ConsoleTimers& timers_;
    platform::DatagramSocket& socket_;
    platform::Dialogs& dialogs_;
    game::GameLink& link_;
    SessionState state_machine_ = SessionState::Idle;
};

} // namespace drovan::net
