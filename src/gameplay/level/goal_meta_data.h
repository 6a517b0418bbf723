#pragma once

#include <cstdint>
#include <utility>

#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// A goal as the result and mission screens show it: the count and the item's view.
struct GoalMetaData {
    GoalMetaData() = default;
    GoalMetaData(std::int32_t itemCount, engine::Ref<engine::ObjectTemplate> goalItemViewPrefab)
        : ItemCount(itemCount), GoalItemViewPrefab(std::move(goalItemViewPrefab)) {}

    std::int32_t ItemCount = 0;
    engine::Ref<engine::ObjectTemplate> GoalItemViewPrefab;
};

}  // namespace pev
