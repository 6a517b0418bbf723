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

// The game-lite play-on bar's name variant, which only the level scene's game-lite step asks
// (the project's hard-level installer binds the other variants).
class GameLitePlayOnVariantInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
