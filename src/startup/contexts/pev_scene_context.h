#pragma once

#include <vector>

#include "platform/di/scene_context.h"

namespace pev {

// The context of each scene of the game: built when its scene has been built, under the
// project container, and ended with its scene. It injects the components of its own scene
// only; objects kept across scene loads belong to the project context.
class PevSceneContext : public di::SceneContext {
  public:
    void GetInjectableComponents(std::vector<engine::Component*>& components) override;

    // Scene data sets the installer lists once; nothing is copied between contexts.
    void CopyFrom() {}
};

}  // namespace pev
