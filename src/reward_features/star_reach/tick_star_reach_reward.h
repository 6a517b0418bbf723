#pragma once

#include "gameplay/loop/tick_base.h"
#include "reward_features/reach/reach_reward_tick.h"
#include "reward_features/star_reach/star_reach_controller.h"

namespace pev {

// The win list's star chest: after the level's stars were granted, a due chest is paid.
class TickStarReachReward : public ReachRewardTick<StarReachController> {
  public:
    static constexpr const char* kTypeName = "TickStarReachReward";
    static constexpr const char* kSource = "StarReach";
    static constexpr const char* kSuccessful = "StarReach Reward Tick | Transaction successful";
    static constexpr const char* kFailed = "StarReach Reward Tick | Transaction failed";
    static constexpr ReachRewardTexts kTexts{kTypeName, kSource, kSuccessful, kFailed};

    engine::Routine Tick() override;
};

}  // namespace pev
