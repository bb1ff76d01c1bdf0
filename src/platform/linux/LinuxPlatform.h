#pragma once

#include "platform/GameProcess.h"
#include "platform/Keyboard.h"

#include <memory>

namespace drovan::platform {

// The game's window and process on an X11 desktop. The X display is opened at first use and
// looked for again later when it was not there.
std::unique_ptr<GameProcess> makeGameProcess();

// The keyboard of the X display.
std::unique_ptr<Keyboard> makeKeyboard();

} // namespace drovan::platform
