#pragma once

#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// The pass's editor settings: the earned-step counts at which a non-owner is reminded of the
// premium track, and the chest pictures of the rows whose paid reward holds several items.
class BattlePassConfig : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "BattlePassConfig";
    static constexpr const char* kDefaultAsset = "live_events/battle_pass/BattlePassConfig";

    std::vector<int> ReminderPopupCheckPoints;
    std::vector<engine::Ref<engine::Sprite>> ChestSprites;
};

}  // namespace pev
