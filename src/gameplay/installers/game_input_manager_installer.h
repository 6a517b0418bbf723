#pragma once

#include "gameplay/loop/game_input_manager.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's GameInputManager: the editor-set instance, as itself (the first-input getter is
// bound by the board's InputManagerInstaller), single, at once.
class GameInputManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<GameInputManager> gameInputManager;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
