#pragma once

#include "platform/di/installer.h"

namespace pev {

// The engine-services starter under its id ("EngineServicesInitializer"), started as it is
// created and awaited by nobody at boot, unless this container binds one already.
class EngineServicesInitializerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
