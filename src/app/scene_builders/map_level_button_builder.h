#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// The map's level button on the map page: its level number, the tutorial arrow above it and
// the listener that opens the level-play road; with the opener bound beside the scene's
// popups. Needs the map pager and the MetaInstaller of the flight targets built first.
struct MapLevelButtonBuilder {
    static constexpr const char* kButtonName = "LevelButton";

    static void Build(engine::GameObject& sceneContext);
};

}  // namespace pev
