#pragma once

#include "app/ConsoleState.h"
#include "app/ConsoleTimers.h"
#include "app/ConsoleWindow.h"
#include "game/CarTracker.h"
#include "game/GameLink.h"
#include "game/GameTextLine.h"
#include "game/GameWatch.h"
#include "game/ReleaseSelection.h"
#include "net/SessionControl.h"
#include "platform/Platform.h"
#include "platform/WindowHost.h"
#include "settings/SettingsStore.h"

#include <string_view>

namespace drovan::app {

// The console: the main window's model and every handler behind it. The view forwards the user's
// input to the public operations below and mirrors window() after each of them.
class Console {
  public:
    Console(platform::Platform& platform, platform::WindowHost& host);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // The Load event: from program start to an idle console whose game watch runs. The command
    // line is the text after the program's name.
    void start(std::string_view commandLine);

    // The Unload event: the closing sequence. Afterwards nothing of the console runs again.
    void close();
    // "Exit": ends the program at once, without the closing sequence.
    void clickExit();
    void clickAbout();

    void clickConnect();
    void clickDisconnect();
    void clickSendGameRequest();
    void selectConnectionType(int entry);
    void selectRelease(int entry);

    void setHotkeyInterval(std::uint32_t milliseconds);

    // Writes one line on the game screen (chat from the game side, server notices, hot keys).
    void ShowGameText(std::string_view text) { textLine_.ShowGameText(text); }
    game::GameTextLine& textLine() { return textLine_; }

    const ConsoleWindow& window() const { return window_; }
    // The view writes what the user types into the text boxes here.
    ConsoleWindow& window() { return window_; }
    const ConsoleState& state() const { return state_; }
    ConsoleTimers& timers() { return timers_; }
    game::GameLink& link() { return link_; }
    const game::GameWatch& watch() const { return watch_; }
    net::SessionControl& session() { return session_; }

  private:
    // Runs one handler and lets the view mirror what it changed.
    template <typename Handler> void handle(Handler&& handler) {
        if (window_.closed) return;
        handler();
        // A handler may close the window while it lets events run; a closed window stays closed.
        if (!window_.closed) host_.refresh();
    }
    void handleCommandLine(std::string_view commandLine);
    void wireTimers();

    platform::Platform& platform_;
    platform::WindowHost& host_;
    ConsoleWindow window_;
    ConsoleState state_;
    ConsoleTimers timers_;
    game::GameLink link_;
    net::SessionControl session_;
    game::ReleaseSelection release_;
    game::GameWatch watch_;
    game::CarTracker tracker_;
    game::GameTextLine textLine_;
    settings::SettingsStore settings_;
};

} // namespace drovan::app
