#pragma once

#include "platform/di/installer.h"

namespace pev {

// The remove-ads side of the project: the second count of each closed interstitial, the
// offer's remote data, the entitlement grant on every purchase and the campaign's saved
// progress.
class RemoveAdsInitializerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
