#pragma once

#include "platform/di/installer.h"

namespace pev {

// The behaviour on which services that are no behaviours start their routines: a new
// component on the installer's own object, so it lives as long as the context's object.
class CoroutineRunnerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
