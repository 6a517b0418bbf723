/*
 * Runs the shared reach-reward logic with the level track's texts, finishing without a yield.
 */
#include "reward_features/level_reach/tick_level_reach_reward.h"

namespace pev {

engine::Routine TickLevelReachReward::Tick() {
    Run(kTexts);
    co_return;
}

}  // namespace pev
