#pragma once

#include "platform/Platform.h"
#include "support/FakeDesktop.h"
#include "support/FakeEventLoop.h"
#include "support/FakeGameProcess.h"
#include "support/MemoryProfileStore.h"
#include "support/ScriptedSocket.h"

namespace drovan::test {

// Every fake in one place, and the platform bundle the console is built with.
struct FakePlatform {
    explicit FakePlatform(std::uint32_t startTickCount = 0) : loop(startTickCount) {}

    FakeEventLoop loop;
    FakeGameProcess game;
    ScriptedSocket socket;
    ScriptedDialogs dialogs;
    MemoryProfileStore profile;
    FakeKeyboard keyboard;
    FakeInternet internet;
    FakeShell shell;
    FakeWindowHost host;
    platform::Platform ports{loop, game, socket, dialogs, profile, keyboard, internet, shell};
};

} // namespace drovan::test
