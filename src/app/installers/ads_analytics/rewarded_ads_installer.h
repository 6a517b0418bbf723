#pragma once

#include "platform/di/installer.h"

namespace pev {

// The project's rewarded placements, the rewarded-ad settings and the rewarded campaign's
// life cooldown. Each placement is created on first use.
class RewardedAdsInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

// The placement that pays into the level's own rewards: the win screen's double coins, one
// per level scene, created on first use.
class RewardedAdsGameSceneInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
