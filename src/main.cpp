// drovan: the console. The one place that builds the adapters and hands them to the core.

#include "app/Console.h"
#include "net/Cp1252.h"
#include "platform/Platform.h"
#include "platform/ini/IniProfileStore.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/qt/QtPlatform.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"

#include <QApplication>
#include <string>

namespace {

using namespace drovan;

// No update check over the network in this build: every fetch finds nothing.
class OfflineInternet final : public platform::Internet {
public:
    std::string fetchUrlText(std::string_view /*url*/) override { return {}; }
};

// The text after the program's name, as the game's platform hands it over: the arguments joined
// by single blanks, in the console's code page.
std::string commandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line.push_back(' ');
        line += net::Utf8ToCp1252(argv[i]);
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv); // takes Qt's own options out of argv
    QApplication::setApplicationName(QStringLiteral("drovan"));
    QApplication::setWindowIcon(ui::programIcon());
    // The console ends the program itself, after its closing sequence.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto loop = platform::qt::makeEventLoop();
    const auto socket = platform::qt::makeDatagramSocket();
    const auto dialogs = platform::qt::makeDialogs();
    const auto shell = platform::qt::makeShell();
    const auto game = platform::makeGameProcess();
    const auto keyboard = platform::makeKeyboard();
    const auto profile = platform::ini::CreateUserProfileStore();
    OfflineInternet internet;
    platform::Platform ports{*loop,    *game,     *socket,  *dialogs,
                             *profile, *keyboard, internet, *shell};

    ui::MainWindow window;
    app::Console console(ports, window);
    window.attach(console);
    // The window outlives the console, so it lets go of it before the console is destroyed.
    const struct Detach {
        ui::MainWindow& window;
        ~Detach() { window.detach(); }
    } detach{window};

    // The nickname prompt and the messages of a "+connect" come before the window shows.
    console.start(commandLine(argc, argv));
    if (window.programEnded()) return 0;
    window.show();
    return QApplication::exec();
}
