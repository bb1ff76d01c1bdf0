#pragma once

#include "app/ConsoleTimers.h"
#include "app/ConsoleWindow.h"
#include "game/GameLink.h"
#include "platform/EventLoop.h"
#include "platform/WindowHost.h"

#include <cstdint>
#include <string_view>

namespace drovan::game {

// The tick of `tmrHook`: finds the game, opens it, follows the local player's record and shows
// the game's state in the window title.
class GameWatch {
public:
    // What the watch remembers between its ticks.
    struct WatchState {
        platform::WindowHandle LastWindow = 0; // the window the loading animation last played for
        std::int16_t SpinnerPause = 2;         // each frame stays SpinnerPause + 1 slices of 100 ms
        std::int16_t TitleRefreshes = 3;       // title refreshes left while the game is minimised
        bool GameMinimised = true;
    };

    GameWatch(app::ConsoleWindow& window, app::ConsoleTimers& timers, GameLink& link,
              platform::EventLoop& loop, platform::WindowHost& host)
        : window_(window), timers_(timers), link_(link), loop_(loop), host_(host) {}

    // The watch state that start-up sets just before enabling the watch.
    void resetWatchState();
    void tick();

    const WatchState& state() const { return state_; }

private:
    // False when the window was closed while the animation let events run: the tick must end
    // without touching the window again.
    bool playLoadingAnimation();
    bool letPendingEventsRun();
    void refreshMinimisedTitle();
    void setTitleIfDiffers(std::string_view title);

    app::ConsoleWindow& window_;
    app::ConsoleTimers& timers_;
    GameLink& link_;
    platform::EventLoop& loop_;
    platform::WindowHost& host_;
    WatchState state_;
};

} // namespace drovan::game
