#pragma once

#include "gameplay/loop/game_looper_manager.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's GameLooperManager: the editor-set instance, as itself and its interfaces, single, at
// once.
class GameLooperManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<GameLooperManager> gameLooperManager;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
