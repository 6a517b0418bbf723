#pragma once

#include "platform/engine/scene.h"

namespace pev {

// The level scene, registered as "Game" (a level opened from the map) and "LevelCommon" (the
// next level and a retry): the gameplay managers, the level initializer and the per-scene
// gameplay data, and a context with their installers, the level-loading installers, whose
// level the scene takes from the "ScriptableLevel" carrier, and the level scene's connectors.
struct LevelCommonSceneBuilder {
    // The looper's Default loop template.
    static constexpr const char* kDefaultLoopTemplateKey = "gameplay/GameLoop_Default";
    static constexpr const char* kNoDefaultLoopTemplate =
        "LevelCommonSceneBuilder | The Default loop template 'gameplay/GameLoop_Default' is "
        "missing; the level runs with empty chains.";

    static void Build(engine::Scene scene);
};

}  // namespace pev
