#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/level/goal_data.h"
#include "gameplay/level/level_item.h"

namespace pev {

// The gameplay's read-only view of the current level asset.
class ILevelDataProviderVared3A {
  public:
    virtual ~ILevelDataProviderVared3A() = default;
    // 0 while no level asset is held.
    virtual std::int32_t LevelNumber() const = 0;
    // The time limit in seconds; 0 while no level asset is held.
    virtual std::int32_t LevelTime() const = 0;
    // The asset's own list. Throws std::logic_error while no level asset is held.
    virtual std::vector<LevelItem>& GetLevelItems() const = 0;
    virtual std::int32_t GetMissionsCount() const = 0;
    virtual std::vector<GoalData> GetLevelGoals() const = 0;
};

}  // namespace pev
