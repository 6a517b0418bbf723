#pragma once

#include "platform/engine/scene.h"

namespace pev {

// The boot scene "Main": its context composes the level-loading chain, and the boot check
// waits for every un-named asynchronous service, at least one second, then leaves for the
// map through the scene loader. The start-up overlay covers the first moments of the run.
struct MainSceneBuilder {
    static constexpr float kMinDelay = 1.0f;
    static constexpr const char* kSplashTemplate = "loading/SplashLoading";

    static void Build(engine::Scene scene);
};

}  // namespace pev
