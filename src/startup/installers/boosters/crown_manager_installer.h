#pragma once

#include "platform/di/installer.h"

namespace pev {

// The crown streak's saved model, read once while the project container is built and shared
// for the rest of the run. The manager that drives the stage joins here with the crown
// level flow, together with its gift list.
class CrownManagerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
