#pragma once

#include "gameplay/level/pre_game_play_objects.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The crown streak's saved model, read once while the project container is built and shared
// for the rest of the run, and the manager that drives its stage, with the gift names of
// `preGamePlayObjects` (none when unset).
class CrownManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<PreGamePlayObjects> preGamePlayObjects;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
