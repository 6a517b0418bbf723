#pragma once

#include <vector>

#include "gameplay/level/goal_meta_data.h"

namespace pev {

// The goal summaries of the current level, for the level-end record and result screens.
class IMetaDataProviderVared3A {
  public:
    virtual ~IMetaDataProviderVared3A() = default;
    virtual std::vector<GoalMetaData> GetLevelGoalMetaData() const = 0;
};

}  // namespace pev
