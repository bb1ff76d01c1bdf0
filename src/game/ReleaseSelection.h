/*
 * Binds the release list's handler to the window, state, timers, game link, dialogs and profile it
 * reads or changes; all are held by reference, so each must outlive the handler.
 */
#pragma once

#include "app/ConsoleState.h"
#include "app/ConsoleTimers.h"
#include "app/ConsoleWindow.h"
#include "game/GameLink.h"
#include "platform/Dialogs.h"
#include "platform/ProfileStore.h"

namespace drovan::game {

// The click handler of the release list `cboGTAVersion`.
class ReleaseSelection {
public:
    ReleaseSelection(app::ConsoleWindow& window, app::ConsoleState& state,
                     app::ConsoleTimers& timers, GameLink& link, platform::Dialogs& dialogs,
                     platform::ProfileStore& profile)
        : window_(window), state_(state), timers_(timers), link_(link), dialogs_(dialogs),
          profile_(profile) {}

    // Reads cboGTAVersion.selected, so the list's selection must be set before the call.
    void SelectRelease();

private:
    app::ConsoleWindow& window_;
    app::ConsoleState& state_;
    app::ConsoleTimers& timers_;
    GameLink& link_;
    platform::Dialogs& dialogs_;
    platform::ProfileStore& profile_;
};

} // namespace drovan::game
