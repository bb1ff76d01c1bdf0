#pragma once

#include <cstdint>

namespace drovan::platform {

// The keyboard of the whole system, polled, whichever window has the focus.
class Keyboard {
public:
    virtual ~Keyboard() = default;

    // Nonzero when the key with this Windows virtual-key code is down (or was pressed since the
    // previous poll of that key).
    virtual std::int16_t keyState(int virtualKey) = 0;
};

} // namespace drovan::platform
