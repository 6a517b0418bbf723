#pragma once

#include "platform/engine/scene.h"

namespace pev {

// "LevelCommon", the level scene loaded for the next level and for a retry: its context with
// the level-loading installers, whose level the scene takes from the "ScriptableLevel"
// carrier, and the level scene's connectors (the scene-load requests of the gameplay side).
struct LevelCommonSceneBuilder {
    static void Build(engine::Scene scene);
};

}  // namespace pev
