#pragma once

#include "app/installers/gameplay/level_data_provider_game_installer.h"

namespace pev {

// The map scene's level data provider: the same binding as the level scene's, under the name
// the map scene's context lists. It stamps the level held when the map scene starts.
class LevelDataProviderMapInstaller : public LevelDataProviderGameInstaller {};

}  // namespace pev
