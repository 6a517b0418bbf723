#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// What the level's lose chain needs in the scene: the object carrying the two second-stage
// play-on steps, their binding, and the (stand-in) hard-level name variants. On the scene
// context's object, before the context component is added.
struct LevelLoseChainBuilder {
    static constexpr const char* kSecondStageObject = "PlayOnSecondStageTicks";

    static void Build(engine::GameObject& sceneContext);
};

}  // namespace pev
