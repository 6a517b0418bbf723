#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level scene's pre-play bar name and pre-play rewarded placement, answered locally
// until the level-end and ads subsystems bind their own.
class PrePlayServicesInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
