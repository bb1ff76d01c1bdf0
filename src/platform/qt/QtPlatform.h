#pragma once

#include "platform/DatagramSocket.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/Shell.h"

#include <memory>

// The Qt adapters. Each works on the thread that creates it, which must run a Qt application.
namespace drovan::platform::qt {

std::unique_ptr<EventLoop> makeEventLoop();
std::unique_ptr<DatagramSocket> makeDatagramSocket();
std::unique_ptr<Dialogs> makeDialogs();
std::unique_ptr<Shell> makeShell();

} // namespace drovan::platform::qt
