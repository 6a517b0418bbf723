#pragma once

#include <cstdint>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "purchases/products/product_id.h"

namespace pev {

// One rung of the pass: both rewards and the keys it needs beyond the rungs before it.
struct BattlePassStep {
    ConsumableData FreeReward;
    ConsumableData PaidReward;
    std::int32_t KeyCount = 0;

    BattlePassStep Copy() const;

    PEV_JSON_FIELDS(BattlePassStep, FreeReward, PaidReward, KeyCount)
};

// The pass definition, remote key "BattlePass": the ladder, the coins of the bonus bank and
// the premium product. A remote copy replaces the local one only with a higher version.
class BattlePassData : public IHasVersion {
  public:
    int Version() const override { return _version; }
    BattlePassData Copy() const;

    std::int32_t _version = 0;
    std::vector<BattlePassStep> Steps;
    std::int32_t BonusBank = 0;
    ProductID BattlePassProductID;

    PEV_JSON_FIELDS(BattlePassData, _version, Steps, BonusBank, BattlePassProductID)
};

}  // namespace pev
