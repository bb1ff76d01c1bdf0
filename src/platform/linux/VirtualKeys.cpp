/*
 * Maps a Windows virtual-key code to the X keysyms that produce it, returning views into constant
 * tables, so the caller gets no copy and nothing to free. Modifier codes map to both the left and
 * right keysym; a letter, digit or function key maps to one keysym, picked by its offset into a
 * run.
 */
#include "platform/linux/VirtualKeys.h"

#include <X11/keysym.h>
#include <array>

namespace drovan::platform {

namespace {

constexpr int VkShift = 0x10;
constexpr int VkControl = 0x11;
constexpr int VkMenu = 0x12; // Alt
constexpr int VkF1 = 0x70;
constexpr int FunctionKeys = 12;

constexpr std::array<unsigned long, 2> Shift{XK_Shift_L, XK_Shift_R};
constexpr std::array<unsigned long, 2> Control{XK_Control_L, XK_Control_R};
constexpr std::array<unsigned long, 2> Alt{XK_Alt_L, XK_Alt_R};

// Builds Count consecutive keysyms from first; X numbers the small letters, the digits and F1 to
// F12 consecutively, so each run is one table.
template <int Count> constexpr std::array<unsigned long, Count> run(unsigned long first) {
    std::array<unsigned long, Count> keysyms{};
    for (int i = 0; i < Count; ++i)
        keysyms[i] = first + static_cast<unsigned long>(i);
    return keysyms;
}

// Virtual keys 'A'..'Z' are the capitals; the key's own keysym is the small letter.
constexpr auto Letters = run<26>(XK_a);
constexpr auto Digits = run<10>(XK_0);
constexpr auto Functions = run<FunctionKeys>(XK_F1);

} // namespace

std::span<const unsigned long> keysymsForVirtualKey(int virtualKey) {
    switch (virtualKey) {
    case VkShift:
        return Shift;
    case VkControl:
        return Control;
    case VkMenu:
        return Alt;
    default:
        break;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return std::span(Letters).subspan(static_cast<std::size_t>(virtualKey - 'A'), 1);
    if (virtualKey >= '0' && virtualKey <= '9')
        return std::span(Digits).subspan(static_cast<std::size_t>(virtualKey - '0'), 1);
    // Example: code 0x74 is VkF1 + 4, so it takes offset 4 in Functions, the keysym of F5.
    if (virtualKey >= VkF1 && virtualKey < VkF1 + FunctionKeys)
        return std::span(Functions).subspan(static_cast<std::size_t>(virtualKey - VkF1), 1);
    return {};
}

} // namespace drovan::platform
