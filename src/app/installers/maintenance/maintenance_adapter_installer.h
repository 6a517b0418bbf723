#pragma once

#include "platform/di/installer.h"

namespace pev {

// The one-time conversion of old saved values, awaited by the boot check (an unnamed
// IInitializeAsync). It reads the battle pass's owned flag from the pass's model, which the
// battle pass installer binds before it.
class MaintenanceAdapterInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
