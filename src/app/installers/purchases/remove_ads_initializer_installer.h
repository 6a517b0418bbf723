#pragma once

#include "platform/di/installer.h"

namespace pev {

// The remove-ads side of the project: for now the second count of each closed interstitial.
class RemoveAdsInitializerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
