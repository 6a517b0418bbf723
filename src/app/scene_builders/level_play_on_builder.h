#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// The level scene's play-on: the controller and prices, and the rewarded play-on managers.
struct LevelPlayOnBuilder {
    static void Build(engine::GameObject& sceneContext);
};

}  // namespace pev
