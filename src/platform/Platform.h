#pragma once

#include "platform/DatagramSocket.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/GameProcess.h"
#include "platform/Internet.h"
#include "platform/Keyboard.h"
#include "platform/ProfileStore.h"
#include "platform/Shell.h"

namespace drovan::platform {

// Everything the console needs from outside, handed to it in one piece.
struct Platform {
    EventLoop& loop;
    GameProcess& game;
    DatagramSocket& socket;
    Dialogs& dialogs;
    ProfileStore& profile;
    Keyboard& keyboard;
    Internet& internet;
    Shell& shell;
};

} // namespace drovan::platform
