#include "game/ReleaseSelection.h"

#include "settings/ProfileFiles.h"

namespace drovan::game {

void ReleaseSelection::SelectRelease() {
    if (window_.cboGTAVersion.selected == 0) link_.map = MemoryMap::forRelease(GameRelease::v1_0);
    if (window_.cboGTAVersion.selected == 1) link_.map = MemoryMap::forRelease(GameRelease::v1_1);
    if (window_.cboGTAVersion.selected >= 0)
        settings::SaveGameRelease(profile_, window_.cboGTAVersion.text());
}

} // namespace drovan::game
