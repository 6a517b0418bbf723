#pragma once

#include "platform/di/installer.h"

namespace pev {

// The engine-services starter under its id ("EngineServicesInitializer"): the local one that
// is ready at once, unless this container binds one already.
class EngineServicesInitializerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
