#pragma once

#include "gameplay/loop/game_state_manager.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's GameStateManager: the editor-set instance, as itself and its interfaces, single, at
// once.
class GameStateManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<GameStateManager> gameStateManager;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
