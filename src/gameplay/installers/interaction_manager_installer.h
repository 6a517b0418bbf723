#pragma once

#include "gameplay/loop/interaction_manager.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's InteractionManager: the editor-set instance, as itself and its interfaces, single, at
// once.
class InteractionManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<InteractionManager> interactionManager;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
