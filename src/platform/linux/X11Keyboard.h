#pragma once

#include "platform/Keyboard.h"
#include "platform/linux/XDisplayConnection.h"

#include <chrono>

namespace drovan::platform {

// The keys held down on the whole X display, whichever window has the focus. XQueryKeymap sees
// only what is down at the moment of the poll; a key pressed and released between two polls is
// not seen.
class X11Keyboard final : public Keyboard {
public:
    explicit X11Keyboard(std::chrono::milliseconds displayRetryPause = std::chrono::seconds(2));

    // 0x8000 (the "down" bit of the game's platform) when a key of this virtual-key code is down.
    std::int16_t keyState(int virtualKey) override;

private:
    XDisplayConnection display_;
};

} // namespace drovan::platform
