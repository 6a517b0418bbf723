#pragma once

#include <cstdint>

#include "gameplay/board/item_base.h"
#include "platform/engine/ref.h"

namespace pev {

// One kind of item in a level. Its id is the index of this entry in the level's item list,
// so the order of the list is part of the level. In a document:
//   {"item": {"asset": "items/Item_Apple"}, "itemCount": 9, "isItemInGoal": true}
struct LevelItem {
    // The root ItemBase of the item template.
    engine::Ref<ItemBase> item;
    // How many items of this kind the level spawns; for a goal kind also the goal's count.
    std::int32_t itemCount = 0;
    bool isItemInGoal = false;
};

}  // namespace pev
