#pragma once

#include "platform/di/installer.h"

namespace pev {

// The shop rewards for the whole app (the shop opens on the map and in levels): the
// document, the track's manager, the saved state's provider and the saved state.
class ShopRewardsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
