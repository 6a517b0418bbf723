#pragma once

#include "boosters/bottom/bottom_booster_views.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The level scene's bottom boosters: jobs, controllers, the two views of the scene and the
// buttons' model, each single and created at once.
class BottomBoosterMonoInstallers : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "BottomBoosterMonoInstallers";

    engine::Ref<MixView> _mixView;
    engine::Ref<FreezeView> _freezeView;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
