#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// What the level's views read of the gameplay, which binds the readers in the level scene.

// One goal of the running level as a slot shows it.
struct MissionSlotData {
    std::int32_t ItemCount = 0;
    engine::Ref<engine::Sprite> GoalIcon;
};

class ILevelGoalsSource {
  public:
    virtual ~ILevelGoalsSource() = default;
    // The level's goals in goal order; empty while no level is held.
    virtual std::vector<MissionSlotData> GetLevelGoals() const = 0;
};

// The finished level's record, read at the moment of use.
class ILevelEndStarsSource {
  public:
    virtual ~ILevelEndStarsSource() = default;
    // The stars of the level just won; 0 while no record is held.
    virtual std::int32_t LevelStar() const = 0;
};

// The carried choice of pre-level power-ups, which the boosters own.
class IMenuPlayPowerUpChoice {
  public:
    virtual ~IMenuPlayPowerUpChoice() = default;
    virtual void ResetData() = 0;
};

}  // namespace pev
