#pragma once

#include "platform/engine/scene.h"

namespace pev {

// The map scene "Map": its context, which also holds the level-loading installers so that the
// current level is at hand in the "ScriptableLevel" carrier whichever road led here.
struct MapSceneBuilder {
    static void Build(engine::Scene scene);
};

}  // namespace pev
