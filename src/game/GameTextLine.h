#pragma once

#include "app/ConsoleWindow.h"
#include "game/GameLink.h"
#include "game/MemoryMap.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace drovan::game {

// The one line of text the game shows on screen. The console keeps its own copy of the game's
// line buffer for the whole run, shared by every call.
class GameTextLine {
public:
    GameTextLine(const app::ConsoleWindow& window, GameLink& link) : window_(window), link_(link) {}

    // Shows at most the first 64 characters of `text` (single-byte code page).
    void ShowGameText(std::string_view text);

    // The line buffer: 64 little-endian 16-bit cells, as last read from or written to the game.
    const std::array<std::byte, TextLineBytes>& buffer() const { return buffer_; }

private:
    void setCell(std::size_t cell, unsigned char code);

    const app::ConsoleWindow& window_;
    GameLink& link_;
    std::array<std::byte, TextLineBytes> buffer_{};
};

} // namespace drovan::game
