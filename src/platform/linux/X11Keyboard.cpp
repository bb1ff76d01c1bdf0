/*
 * Reports whether a virtual key is down by polling the X server's keymap, not by listening for
 * events.
 */
#include "platform/linux/X11Keyboard.h"

#include "platform/linux/VirtualKeys.h"

#include <X11/Xlib.h>
#include <array>

namespace drovan::platform {

namespace {
constexpr auto KeyDown = static_cast<std::int16_t>(0x8000);
} // namespace

X11Keyboard::X11Keyboard(std::chrono::milliseconds displayRetryPause)
    : display_(displayRetryPause) {}

std::int16_t X11Keyboard::keyState(int virtualKey) {
    const auto keysyms = keysymsForVirtualKey(virtualKey);
    if (keysyms.empty()) return 0;
    Display* display = display_.display();
    if (display == nullptr) return 0;

    std::array<char, 32> keymap{};
    XQueryKeymap(display, keymap.data());
    for (const unsigned long keysym : keysyms) {
        const KeyCode code = XKeysymToKeycode(display, keysym);
        // XQueryKeymap fills 32 bytes with one bit per keycode, so keycode 50 is bit 2 of byte 6.
        // Keycode 0 means no key on this keyboard sends the keysym.
        if (code != 0 && (static_cast<unsigned char>(keymap[code / 8]) >> (code % 8)) & 1u)
            return KeyDown;
    }
    return 0;
}

} // namespace drovan::platform
