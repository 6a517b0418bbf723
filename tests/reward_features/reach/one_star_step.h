#pragma once

#include <memory>
#include <utility>

#include "reward_features/star_reach/star_reach_data.h"

namespace pev::test {

// A star table of one step at `threshold`, a chest of `coins` coins every `range` stars.
class OneStarStepTable : public StarReachInitializer {
  public:
    OneStarStepTable(int threshold, int range, int coins = 200)
        : StarReachInitializer(PathData(kPersistentFileName, "", "")) {
        auto data = std::make_shared<StarReachData>();
        data->Stars = {threshold};
        ReachStepData step;
        step.Range = range;
        step.Rewards.push_back(ConsumableData{ConsumableItem("VirtualCurrency", coins, -1)});
        data->StarReachSteps.push_back(std::move(step));
        SetCurrentData(std::move(data));
    }
};

}  // namespace pev::test
