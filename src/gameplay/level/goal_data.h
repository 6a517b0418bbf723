#pragma once

#include <cstdint>
#include <utility>

#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// One goal of the level: which item kind, how many, and its icon.
struct GoalData {
    GoalData() = default;
    GoalData(std::int32_t itemID, std::int32_t itemCount, engine::Ref<engine::Sprite> goalIcon)
        : ItemID(itemID), ItemCount(itemCount), GoalIcon(std::move(goalIcon)) {}

    // The index of the goal's entry in the level's item list.
    std::int32_t ItemID = 0;
    std::int32_t ItemCount = 0;
    engine::Ref<engine::Sprite> GoalIcon;
};

}  // namespace pev
