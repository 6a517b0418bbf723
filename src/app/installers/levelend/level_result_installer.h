#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level results history, read once while the project container is built; the level chains write
// it and the win streak follows it.
class LevelResultInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
