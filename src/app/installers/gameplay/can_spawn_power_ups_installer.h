#pragma once

#include "platform/di/installer.h"

namespace pev {

// The power-up spawn gate of this game, made when first asked for.
class CanSpawnPowerUpsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
