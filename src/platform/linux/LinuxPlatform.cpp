/*
 * Factory functions that hand out the X11 implementations of the game process and keyboard
 * interfaces.
 */
#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/X11GameProcess.h"
#include "platform/linux/X11Keyboard.h"

namespace drovan::platform {

std::unique_ptr<GameProcess> makeGameProcess() {
    return std::make_unique<X11GameProcess>();
}

std::unique_ptr<Keyboard> makeKeyboard() {
    return std::make_unique<X11Keyboard>();
}

} // namespace drovan::platform
