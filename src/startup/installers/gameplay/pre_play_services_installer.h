#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level scene's pre-play rewarded placement, answered locally until the ads subsystem
// binds its own. The pre-play bar's name comes from HardLevelsInstaller in the project.
class PrePlayServicesInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
