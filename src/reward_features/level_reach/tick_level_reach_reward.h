#pragma once

#include "gameplay/loop/tick_base.h"
#include "reward_features/level_reach/level_reach_controller.h"
#include "reward_features/reach/reach_reward_tick.h"

namespace pev {

// The win list's level chest: after the current level was raised, a due chest is paid.
class TickLevelReachReward : public ReachRewardTick<LevelReachController> {
  public:
    static constexpr const char* kTypeName = "TickLevelReachReward";
    static constexpr const char* kSource = "LevelReach";
    static constexpr const char* kSuccessful = "LevelReach Reward Tick | Transaction succesfull";
    static constexpr const char* kFailed = "LevelReach Reward Tick | Transaction failed";
    static constexpr ReachRewardTexts kTexts{kTypeName, kSource, kSuccessful, kFailed};

    engine::Routine Tick() override;
};

}  // namespace pev
