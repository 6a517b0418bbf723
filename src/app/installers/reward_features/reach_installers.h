#pragma once

#include "platform/di/installer.h"

namespace pev {

// The star track in a scene's container: its table, started at once, and the controller,
// built on first use (so in the level scene its level-start count is the level's).
class StarReachSystemInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The level track, as above.
class LevelReachSystemInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
