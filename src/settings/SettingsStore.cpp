#include "settings/SettingsStore.h"

namespace drovan::settings {

void SettingsStore::LoadSettings() {
    state_.LoadingSettings = true;
    selectRelease_(0);
    state_.LoadingSettings = false;
}

} // namespace drovan::settings
