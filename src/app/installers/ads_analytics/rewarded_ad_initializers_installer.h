#pragma once

#include "gameplay/level/pre_game_play_objects.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The rewarded placements' remote rules (started at build, not awaited) and their three
// watch records, each model under its own id.
class RewardedAdInitializersInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kDefaultRewards = "ads/RewardedAdPrePlayRewards";

    // The gifts of a watched pre-play video.
    engine::Ref<PreGamePlayObjects> rewardedAdPrePlayRewards;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
