#pragma once

#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The level scene's controller of per-scene data, as itself only.
class Vared3AGameplayDataControllerInstaller : public di::ComponentInstaller {
  public:
    // Editor field: the controller in the scene.
    engine::Ref<Vared3AGameplayDataController> vared3AGameplayDataController;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
