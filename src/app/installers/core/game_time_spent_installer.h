#pragma once

#include "foundation/scenes/level_scene_names.h"
#include "platform/di/installer.h"

namespace pev {

// The play-time counters of the level scene, under either of its names ("Game" stands for
// both). Their pause listener hangs under the installer's own object, so it lives as long as
// the context.
class GameTimeSpentInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kLevelSceneName = LevelSceneNames::Game;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
