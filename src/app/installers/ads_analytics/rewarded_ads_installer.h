#pragma once

#include "platform/di/installer.h"

namespace pev {

// The project's rewarded placements, the rewarded-ad settings and the rewarded campaign's
// life cooldown.
class RewardedAdsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
