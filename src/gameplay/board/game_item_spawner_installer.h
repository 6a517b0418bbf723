#pragma once

#include "gameplay/board/game_item_spawner.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The scene's GameItemSpawner, single, created at once, with the context its points share.
class GameItemSpawnerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "GameItemSpawnerInstaller";

    engine::Ref<GameItemSpawner> gameItemSpawner;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
