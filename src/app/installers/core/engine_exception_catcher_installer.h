#pragma once

#include "platform/di/installer.h"

namespace pev {

// Keeps the crash reports' user metadata on the player's latest state from the start.
class EngineExceptionCatcherInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
