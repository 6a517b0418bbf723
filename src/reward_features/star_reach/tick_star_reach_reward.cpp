/*
 * Runs the shared reach reward step with the star track's texts, finishing without a yield.
 */
#include "reward_features/star_reach/tick_star_reach_reward.h"

namespace pev {

engine::Routine TickStarReachReward::Tick() {
    Run(kTexts);
    co_return;
}

}  // namespace pev
