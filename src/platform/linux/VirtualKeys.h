#pragma once

#include <span>

namespace drovan::platform {

// The X keysyms that stand for a Windows virtual-key code: Shift, Ctrl and Alt (either side),
// the letters A to Z, the digits 0 to 9 and F1 to F12. Empty for any other code.
std::span<const unsigned long> keysymsForVirtualKey(int virtualKey);

} // namespace drovan::platform
