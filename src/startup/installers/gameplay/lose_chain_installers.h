#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "ticks/lose/play_on_ticks.h"

namespace pev {

// The two second-stage play-on steps that the first play-on bar runs: the level scene's
// instances, each bound as a single instance.
class PlayOnSecondStageTicksInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<TickOutOfMovesPlayOn> outOfMovesTick;
    engine::Ref<TickTimeoutMovesPlayOn> timeoutTick;

    void InstallBindings(di::Container& Container) override;
};

// Stand-ins for the lose chain's popup and bar names: every level answers the normal name
// until the level-end subsystem binds its hard-level variants in place of this installer.
class LocalHardLevelVariantsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
