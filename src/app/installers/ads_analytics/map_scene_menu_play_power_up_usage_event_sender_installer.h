#pragma once

#include "platform/di/installer.h"

namespace pev {

// The map scene's sender of the pre-level power-ups the play button takes into a level:
// made with the scene and disposed with it.
class MapSceneMenuPlayPowerUpUsageEventSenderInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
