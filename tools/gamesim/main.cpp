#include "GameMemory.h"
#include "GameWorld.h"
#include "SimOptions.h"
#include "SimScript.h"
#include "SimWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

using namespace drovan::gamesim;

namespace {

void announceReady() {
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "gta3-sim: %s\n\n%s", parsed.error.c_str(), simUsage().c_str());
        return 2;
    }
    const SimOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(simUsage().c_str(), stdout);
        return 0;
    }

    // Under Yama's ptrace_scope 1 only a process's ancestors may read its memory unless it names
    // others; the console is not our ancestor. Without Yama this fails and changes nothing.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);

    std::optional<GameMemory> memory;
    try {
        memory.emplace(options.release);
    } catch (const MappingError& error) {
        std::fprintf(stderr, "gta3-sim: %s\n", error.what());
        return 1;
    }
    GameWorld world(*memory);
    if (!options.noGame) world.startGame();
    auto script = options.script.empty() ? nullptr : SimScript::named(options.script);

    // Our own arguments are not Qt's. The console finds the game by its X11 window, so the window
    // is on xcb whatever platform the environment asks for.
    int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<SimWindow> window;
    QTimer frames;
    if (options.headless) {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
        frames.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frames, &QTimer::timeout,
                         [&] { world.step(script ? script->nextFrame(world) : Controls{}); });
        frames.start(1000 / GameWorld::FramesPerSecond);
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        app = std::make_unique<QApplication>(qtArgc, argv);
        window = std::make_unique<SimWindow>(world, std::move(script));
        window->show();
    }
    if (options.startAfterMs) QTimer::singleShot(*options.startAfterMs, [&] { world.startGame(); });
    if (options.printReady) QTimer::singleShot(0, announceReady);
    const int status = app->exec();
    window.reset();
    return status;
}
