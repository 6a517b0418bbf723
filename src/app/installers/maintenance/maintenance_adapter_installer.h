#pragma once

#include "platform/di/installer.h"

namespace pev {

// The one-time conversion of old saved values, awaited by the boot check (an unnamed
// IInitializeAsync), and the battle pass's owned flag it reads until the live events bind
// their own.
class MaintenanceAdapterInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
