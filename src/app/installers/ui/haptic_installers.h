#pragma once

#include "platform/di/installer.h"
#include "platform/engine/ref.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

// The level's haptic player, made when the project container is built so that every level
// scene's mediator finds the same one.
class GameplayHapticControllerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The level's preset table by name, the editor-set asset itself.
class GamePlayHapticDataInstaller : public di::DataAssetInstaller {
  public:
    static constexpr const char* kDefaultAsset = "haptics/GamePlayHapticDataInstaller";

    void InstallBindings(di::Container& Container) override;

    engine::Ref<GamePlayHapticDataHolder> gamePlayHapticDataHolder;
};

}  // namespace pev
