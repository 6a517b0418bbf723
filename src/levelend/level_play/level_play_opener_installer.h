#pragma once

#include "platform/di/installer.h"

namespace pev {

// The level-play road of the map scene, beside the popups it opens.
class LevelPlayOpenerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
