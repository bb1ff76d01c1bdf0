#pragma once

#include "platform/EventLoop.h"

#include <memory>

namespace drovan::app {

// The timers of the main window, in their initial state.
struct ConsoleTimers {
    explicit ConsoleTimers(platform::EventLoop& loop)
        : tmrHook(loop.createTimer(1000, false)), tmrFindCar(loop.createTimer(500, false)),
          tmrConsole(loop.createTimer(100, false)), tmrConnecting(loop.createTimer(0, true)),
          tmrSync(loop.createTimer(0, true)), tmrSetPos(loop.createTimer(0, true)),
          tmrSpeed(loop.createTimer(0, true)) {}

    std::unique_ptr<platform::Timer> tmrHook;       // game watch, 1000 ms
    std::unique_ptr<platform::Timer> tmrFindCar;    // car tracking, 500 ms
    std::unique_ptr<platform::Timer> tmrConsole;    // in-game hot keys, hotkey-loop interval
    std::unique_ptr<platform::Timer> tmrConnecting; // join repeat, 500 ms while joining
    std::unique_ptr<platform::Timer> tmrSync;       // state sampler, SyncInterval
    std::unique_ptr<platform::Timer> tmrSetPos;     // direct placement, 10000 ms
    std::unique_ptr<platform::Timer> tmrSpeed;      // speed replay, 1 ms
};

} // namespace drovan::app
