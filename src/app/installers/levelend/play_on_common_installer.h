#pragma once

#include "platform/di/installer.h"

namespace pev {

// The play-on state, read once while the project container is built and shared by the play-on bars,
// buttons, prices and the level chains.
class PlayOnCommonInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
