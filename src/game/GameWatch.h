#pragma once

#include "app/ConsoleTimers.h"
#include "app/ConsoleWindow.h"
#include "game/GameLink.h"
#include "platform/EventLoop.h"
#include "platform/WindowHost.h"

namespace drovan::game {

// The tick of `tmrHook`: finds the game, opens it, follows the local player's record and shows
// the game's state in the window title.
class GameWatch {
public:
    GameWatch(app::ConsoleWindow& window, app::ConsoleTimers& timers, GameLink& link,
              platform::EventLoop& loop, platform::WindowHost& host)
        : window_(window), timers_(timers), link_(link), loop_(loop), host_(host) {}

    // The watch state that start-up sets just before enabling the watch.
    void resetWatchState();
    void tick();

private:
    app::ConsoleWindow& window_;
    app::ConsoleTimers& timers_;
    GameLink& link_;
    platform::EventLoop& loop_;
    platform::WindowHost& host_;
};

} // namespace drovan::game
