/*
 * Implements the console's handlers on top of the members declared in Console.h. The constructor
 * wires the timers and the socket error to handlers that all pass through handle(), which drops
 * any event once the window is closed and refreshes the view after each one. start() fills the
 * connection types, prints the welcome lines, loads the settings, arms the game watch and then
 * acts on the command line. close() runs the closing sequence only once, and the destructor clears
 * every handler, because each one captures this.
 */
#include "app/Console.h"

#include <vector>

namespace drovan::app {

namespace {

struct ConnectionType {
    std::string_view text;
    std::uint32_t syncInterval;
};

// The syncInterval of the chosen entry is copied into state_.SyncInterval; start() selects entry
// 1, so the interval begins at 18 until the settings or the user change it.
constexpr ConnectionType connectionTypes[] = {
    {"56k5 (6 kB/s)", 150},
    {"128KB (14kB/s)", 18},
    {"256KB (20 kB/s+)", 10},
    {"512KB (50 kB/s+)", 5},
};

// Words split at every single blank: two blanks in a row give an empty word between them.
std::vector<std::string_view> splitWords(std::string_view text) {
    // For example, "a  b" gives "a", "", "b". When no blank is left, the substring runs to the
    // end, because npos minus begin is still past the end of the text.
    std::vector<std::string_view> words;
    std::size_t begin = 0;
    while (true) {
        const std::size_t blank = text.find(' ', begin);
        words.push_back(text.substr(begin, blank - begin));
        if (blank == std::string_view::npos) break;
        begin = blank + 1;
    }
    return words;
}

} // namespace

// Members are built in their declaration order in Console.h, so window_, state_, timers_ and link_
// exist before session_, release_ and the others that take references to them. A release entry
// loaded by settings_ is routed through selectRelease().
Console::Console(platform::Platform& platform, platform::WindowHost& host)
    : platform_(platform), host_(host), timers_(platform.loop), link_(platform.game),
      session_(window_, state_, timers_, platform.socket, platform.dialogs, link_),
      release_(window_, state_, timers_, link_, platform.dialogs, platform.profile),
      watch_(window_, timers_, link_, platform.loop, host), tracker_(link_),
      textLine_(window_, link_),
      settings_(platform.profile, state_, [this](int entry) { selectRelease(entry); }) {
    window_.crBuild.caption = ConsoleState::ProgramBuild;
    wireTimers();
    // The error goes through handle(), so a socket error that arrives after close() is ignored.
    platform_.socket.setErrorHandler(
        [this](int error) { handle([&] { session_.SocketError(error); }); });
}

Console::~Console() {
    // Handlers capture this console; no timer or socket event may reach it once it is gone.
    for (auto* timer :
         {&timers_.tmrHook, &timers_.tmrFindCar, &timers_.tmrConsole, &timers_.tmrConnecting,
          &timers_.tmrSync, &timers_.tmrSetPos, &timers_.tmrSpeed})
        (*timer)->setHandler(nullptr);
    platform_.socket.setArrivalHandler(nullptr);
    platform_.socket.setErrorHandler(nullptr);
}

void Console::wireTimers() {
    timers_.tmrHook->setHandler([this] { handle([&] { watch_.tick(); }); });
    timers_.tmrFindCar->setHandler([this] { handle([&] { tracker_.tick(); }); });
    timers_.tmrConnecting->setHandler([this] { handle([&] { session_.JoinRepeatTick(); }); });
}

void Console::start(std::string_view commandLine) {
    // The flat look is the view's concern; the model starts with the connection types.
    for (const auto& type : connectionTypes)
        window_.Combo1.entries.emplace_back(type.text);
    // Entry 1 is "128KB (14kB/s)", which sets a sync interval of 18.
    selectConnectionType(1);

    window_.appendStatusLine("Welcome to Drovan");
    window_.appendStatusLine("Version 0." + std::string(ConsoleState::ProgramVersion) + " (Build " +
                             std::string(ConsoleState::ProgramBuild) + ")");

    settings_.LoadSettings();
    // Copies the interval that LoadSettings stored into the tmrConsole timer.
    setHotkeyInterval(state_.HotkeyInterval);

    watch_.resetWatchState();
    timers_.tmrHook->setEnabled(true);

    handleCommandLine(commandLine);
    host_.refresh();
}

void Console::handleCommandLine(std::string_view commandLine) {
    if (commandLine.empty()) return;
    const auto words = splitWords(commandLine);
    // Every "+connect name:port" pair acts in turn; for example "+connect server:5000" sets cip to
    // "server" and cport to "5000". An argument without a colon, or a trailing "+connect", is
    // skipped.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "+connect" || i + 1 >= words.size()) continue;
        const std::string_view argument = words[i + 1];
        const std::size_t colon = argument.find(':');
        if (colon == std::string_view::npos) continue;

        window_.cip.text = argument.substr(0, colon);
        window_.cport.text = argument.substr(colon + 1);
        host_.refresh();
        // Asks again until the nickname is not empty; a window that is closed meanwhile ends both
        // the loop and the connect.
        do {
            window_.nick.text =
                platform_.dialogs.inputBox("Please enter your nickname", "Drovan connecting", "");
        } while (window_.nick.text.empty() && !window_.closed);
        if (window_.closed) return;
        session_.ConnectToServer();
    }
}

void Console::close() {
    // Setting closed first makes a repeated close() return at once, and makes handle() drop any
    // event fired during the teardown.
    if (window_.closed) return;
    window_.closed = true;
    timers_.tmrConsole->setEnabled(false);
    timers_.tmrFindCar->setEnabled(false);
    timers_.tmrHook->setEnabled(false);
    link_.closeProcess();
    platform_.socket.close();
    host_.endProgram();
}

void Console::clickExit() {
    // Because closed is set, a later close() returns at once and handle() runs no further
    // handlers.
    window_.closed = true;
    host_.endProgram();
}

void Console::clickAbout() {
    host_.showAbout();
}

void Console::clickConnect() {
    handle([&] { session_.ConnectToServer(); });
}

void Console::clickDisconnect() {
    handle([&] { session_.DisconnectFromServer(); });
}

void Console::clickSendGameRequest() {
    handle([&] { session_.SendGameRequest(); });
}

void Console::selectConnectionType(int entry) {
    handle([&] {
        // An entry out of range is ignored and keeps the previous interval.
        if (entry < 0 || entry >= static_cast<int>(std::size(connectionTypes))) return;
        window_.Combo1.selected = entry;
        state_.SyncInterval = connectionTypes[entry].syncInterval;
    });
}

void Console::selectRelease(int entry) {
    handle([&] {
        // An entry out of range keeps the current selection, but SelectRelease still runs on it.
        if (entry >= 0 && entry < static_cast<int>(window_.cboGTAVersion.entries.size()))
            window_.cboGTAVersion.selected = entry;
        release_.SelectRelease();
    });
}

void Console::setHotkeyInterval(std::uint32_t milliseconds) {
    state_.HotkeyInterval = milliseconds;
    timers_.tmrConsole->setInterval(milliseconds);
}

} // namespace drovan::app
