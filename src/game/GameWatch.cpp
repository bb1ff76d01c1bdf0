#include "game/GameWatch.h"

namespace drovan::game {

void GameWatch::resetWatchState() {}

void GameWatch::tick() {}

} // namespace drovan::game
