#pragma once

#include "gameplay/level/vared3a_level_initializer.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The level scene's initializer, as itself only, so the middle man can hand it the level.
class Vared3ALevelInitializerInstaller : public di::ComponentInstaller {
  public:
    // Editor field: the initializer in the scene.
    engine::Ref<Vared3ALevelInitializer> vared3ALevelInitializer;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
