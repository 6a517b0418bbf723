#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// One goal of the level as the goal manager and the tutorial see it.
class IGoalObject {
  public:
    virtual ~IGoalObject() = default;

    virtual engine::Sprite* MissionIcon() const = 0;
    virtual void SetMissionIcon(engine::Sprite* value) = 0;
    virtual std::int32_t MissionCount() const = 0;
    virtual void SetMissionCountValue(std::int32_t value) = 0;
    virtual std::int32_t MaxMissionCount() const = 0;
    virtual void SetMaxMissionCount(std::int32_t value) = 0;
    virtual std::int32_t ItemId() const = 0;
    virtual void SetItemId(std::int32_t value) = 0;
    virtual bool IsGoalFinished() const = 0;
    virtual void SetIsGoalFinished(bool value) = 0;

    virtual void SetMissionCount(std::int32_t count) = 0;
    virtual void IncreaseMissionCount(std::int32_t count) = 0;
    virtual void DecreaseMissionCount(std::int32_t count) = 0;

    // (item id, count still to collect), after every change of the count.
    virtual EventSink<std::int32_t, std::int32_t> OnMissionCountChanged() = 0;
    // (item id), each time the count is found at zero or below after a collect.
    virtual EventSink<std::int32_t> OnGoalFinished() = 0;
};

}  // namespace pev
