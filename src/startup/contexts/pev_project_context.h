#pragma once

#include <vector>

#include "platform/di/project_context.h"

namespace pev {

// The game's project context: built once, before the first scene, and kept until the app
// ends. It injects the components on its own object and below it, and nothing else; the
// objects it finds elsewhere (the clock, the connection listener) reach the container only
// through the installers that bind them.
class PevProjectContext : public di::ProjectContext {
  public:
    void GetInjectableComponents(std::vector<engine::Component*>& components) override;

    // The game keeps its installer lists as the scene data sets them; neither copies nor
    // refreshes them.
    void CopyFrom() {}
    void RefreshInstallers() {}
};

}  // namespace pev
