#pragma once

#include "platform/di/installer.h"

namespace pev {

// The connectors of a level scene: each subscribes when its scene's container is built and
// unsubscribes when the scene unloads.
class MiddleMenInstallerForGameScene : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
