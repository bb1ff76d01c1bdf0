/*
 * Appends lines to the window's status and chat boxes.
 */
#include "app/ConsoleWindow.h"

namespace drovan::app {

void ConsoleWindow::appendStatusLine(std::string_view line) {
    cstat.text.append(line).append("\r\n");
    // Under 5 characters the caret stays at 0 rather than wrapping below zero.
    cstat.caret = cstat.text.size() >= 5 ? cstat.text.size() - 5 : 0;
}

void ConsoleWindow::appendChatLine(std::string_view line, bool scroll) {
    textbox.text.append("\r\n").append(line);
    if (scroll) textbox.caret = textbox.text.size();
}

} // namespace drovan::app
