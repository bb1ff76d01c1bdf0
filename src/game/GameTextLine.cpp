#include "game/GameTextLine.h"

#include <algorithm>

namespace drovan::game {

namespace {

// A text of this length or shorter gets two end marks; a longer one fills the line and keeps
// what the game had behind it.
constexpr std::size_t LongestMarkedText = 60;

} // namespace

void GameTextLine::ShowGameText(std::string_view text) {
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(TextLineCells));

    // The cells behind the text keep what the game holds; a failed read keeps the last copy.
    link_.readBytes(link_.map.TextLineBuffer, buffer_);

    if (window_.cboGTAVersion.selected == 0)
        link_.writeInt32(link_.map.TextLineBuffer, TextLineMarkV1_0);

    for (std::size_t i = 0; i < length; ++i)
        setCell(i, static_cast<unsigned char>(text[i]));
    if (length <= LongestMarkedText) {
        setCell(length, 0);
        setCell(length + 1, 0);
    }

    link_.writeBytes(link_.map.TextLineBuffer, buffer_);
}

void GameTextLine::setCell(std::size_t cell, unsigned char code) {
    buffer_[2 * cell] = static_cast<std::byte>(code);
    buffer_[2 * cell + 1] = std::byte{0};
}

} // namespace drovan::game
