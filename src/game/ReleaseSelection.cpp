#include "game/ReleaseSelection.h"

#include "settings/ProfileFiles.h"

namespace drovan::game {

void ReleaseSelection::SelectRelease() {
    // A release picked by the user only takes hold at the next start: until then the watch, the
    // car tracking and the hot keys stay stopped rather than follow a game of the other release.
    if (!state_.LoadingSettings) {
        dialogs_.messageBox("Changes will take effect by the next start of console",
                            app::ConsoleState::ProgramTitle);
        timers_.tmrConsole->setEnabled(false);
        timers_.tmrFindCar->setEnabled(false);
        timers_.tmrHook->setEnabled(false);
    }

    const int selected = window_.cboGTAVersion.selected;
    if (selected == 0) link_.map = MemoryMap::forRelease(GameRelease::v1_0);
    if (selected == 1) link_.map = MemoryMap::forRelease(GameRelease::v1_1);

    // Only an entry of the list is ever stored; with nothing selected there is no choice to keep.
    if (selected == 0 || selected == 1)
        settings::SaveGameRelease(profile_, window_.cboGTAVersion.text());
}

} // namespace drovan::game
