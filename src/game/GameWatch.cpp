#include "game/GameWatch.h"

#include <array>
#include <string>

namespace drovan::game {

namespace {

constexpr std::string_view GameWindowTitle = "GTA3";

constexpr std::string_view TitleNoGame = "GTA3: Drovan";
constexpr std::string_view TitleNoGameInProgress = "GTA3: Drovan - No Game in progress";
constexpr std::string_view TitleFoot = "GTA3: Drovan - Foot";
constexpr std::string_view TitleCarNotFound = "GTA3: Drovan - Error: Car not found";
constexpr std::string_view TitleCarPrefix = "GTA3: Drovan - Car: ";

constexpr std::array<std::string_view, 13> LoadingFrames = {
    "GTA3: Drovan - Loading GTA3 -",
    "GTA3: Drovan - Loading GTA3 /",
    "GTA3: Drovan - Loading GTA3 |",
    "GTA3: Drovan - Loading GTA3 |-",
    "GTA3: Drovan - Loading GTA3 |/",
    "GTA3: Drovan - Loading GTA3 ||",
    "GTA3: Drovan - Loading GTA3 ||-",
    "GTA3: Drovan - Loading GTA3 ||/",
    "GTA3: Drovan - Loading GTA3 |||",
    "GTA3: Drovan - Loading GTA3 |||-",
    "GTA3: Drovan - Loading GTA3 |||/",
    "GTA3: Drovan - Loading GTA3 ||||",
    "GTA3: Drovan - Idle",
};

constexpr std::uint32_t AnimationSliceMilliseconds = 100;

// Names of the car models by model number; the console names none of them yet.
constexpr std::array<std::string_view, 160> CarNames{};
static_assert(VehicleRecord::LastModel < static_cast<std::int32_t>(CarNames.size()));

// SpinnerPause after a tick without a game window and after a refused open: each slows the
// animation for the next new window.
constexpr std::int16_t SpinnerPauseAfterNoWindow = 3;
constexpr std::int16_t SpinnerPauseAfterFailedOpen = 5;
constexpr std::int16_t TitleRefreshesAtStart = 3;
constexpr std::int16_t TitleRefreshesInFront = 2;

} // namespace

void GameWatch::resetWatchState() {
    state_ = WatchState{};
    link_.GameProcessId = -1;
}

void GameWatch::tick() {
    link_.GameWindow = link_.process().findWindow(GameWindowTitle);

    if (link_.GameWindow == 0) {
        // The handle stays open: the next open of a new process closes it.
        state_.LastWindow = 0;
        timers_.tmrConsole->setEnabled(false);
        timers_.tmrFindCar->setEnabled(false);
        state_.SpinnerPause = SpinnerPauseAfterNoWindow;
        state_.TitleRefreshes = TitleRefreshesAtStart;
        link_.ProcessOpen = false;
        link_.GameProcessId = -1;
        setTitleIfDiffers(TitleNoGame);
        return;
    }

    if (link_.GameWindow != state_.LastWindow) {
        if (!playLoadingAnimation()) return;
        state_.LastWindow = link_.GameWindow;
        state_.TitleRefreshes = TitleRefreshesAtStart;
        // A release chosen while the animation played stopped the watch until the next start;
        // going on would open the game and start the game timers again.
        if (!timers_.tmrHook->enabled()) return;
    }

    const std::int32_t processId = link_.process().windowProcessId(link_.GameWindow);
    if (processId != link_.GameProcessId) {
        // A refused open is not retried: the id is kept, so later ticks skip this step until the
        // game runs as a new process or its window goes.
        link_.GameProcessId = processId;
        if (!link_.openProcess(processId)) {
            if (link_.ProcessOpen) {
                timers_.tmrConsole->setEnabled(false);
                timers_.tmrFindCar->setEnabled(false);
                setTitleIfDiffers(TitleNoGame);
            }
            link_.ProcessOpen = false;
            state_.SpinnerPause = SpinnerPauseAfterFailedOpen;
            state_.TitleRefreshes = TitleRefreshesAtStart;
            return;
        }
        link_.ProcessOpen = true;
        timers_.tmrFindCar->setEnabled(true);
    }

    state_.GameMinimised = link_.process().isMinimised(link_.GameWindow);

    std::int32_t playerWord = 0;
    if (!link_.readInt32(link_.map.PlayerPointerCell, playerWord) || playerWord == 0) {
        setTitleIfDiffers(TitleNoGameInProgress);
        return;
    }

    // A new player record only moves the addresses; the hot keys wait for a record that has
    // stayed for a whole tick.
    const GameAddress p = addressOf(playerWord);
    if (p != link_.player.P) {
        link_.player = PlayerAddresses::forRecord(p);
        return;
    }

    timers_.tmrConsole->setEnabled(true);
    if (!state_.GameMinimised) {
        state_.TitleRefreshes = TitleRefreshesInFront;
        return;
    }
    if (state_.TitleRefreshes < 0) return;
    --state_.TitleRefreshes;
    refreshMinimisedTitle();
}

bool GameWatch::playLoadingAnimation() {
    for (const auto frame : LoadingFrames) {
        window_.title = frame;
        for (int slice = 0; slice <= state_.SpinnerPause; ++slice) {
            if (!letPendingEventsRun()) return false;
            loop_.sleep(AnimationSliceMilliseconds);
        }
    }
    return letPendingEventsRun();
}

bool GameWatch::letPendingEventsRun() {
    host_.refresh();
    loop_.processPendingEvents();
    return !window_.closed;
}

void GameWatch::refreshMinimisedTitle() {
    std::int32_t inVehicle = 0;
    link_.readInt32(link_.player.InVehicle, inVehicle);
    if ((inVehicle & CharacterRecord::InVehicleBit) == 0) {
        window_.title = TitleFoot;
        return;
    }
    if (link_.LocalCar == 0) {
        setTitleIfDiffers(TitleCarNotFound);
        return;
    }
    std::int32_t model = 0;
    if (!link_.readInt32(VehicleRecord::field(link_.LocalCar, VehicleRecord::ModelWord), model) ||
        model < 0 || model > VehicleRecord::LastModel)
        model = 0;
    setTitleIfDiffers(std::string(TitleCarPrefix) +
                      std::string(CarNames[static_cast<std::size_t>(model)]));
}

void GameWatch::setTitleIfDiffers(std::string_view title) {
    if (window_.title != title) window_.title = title;
}

} // namespace drovan::game
