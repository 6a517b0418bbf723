#pragma once

#include "platform/di/installer.h"

namespace pev {

// The weekly level-release schedule: its data set, started at once, and the manager.
class LevelUnlockerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
