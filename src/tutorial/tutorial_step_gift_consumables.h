#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boosters/gift/i_gift_consumables_step.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "platform/engine/data_asset.h"

namespace pev {

// Gives its consumables once per key: the first run adds `ToGift` to the saved consumables
// and remembers the key; later runs give nothing. The gift popup shows what it gave.
class TutorialStepGiftConsumables : public engine::DataAsset, public IGiftConsumablesStep {
  public:
    static constexpr const char* kTypeName = "TutorialStepGiftConsumables";
    static constexpr const char* kKeyPrefix = "TutorialGift_";

    ConsumableData ToGift;
    std::string uniqueStepKey;
    // The gift as edited: names and amounts side by side, read into ToGift on load.
    std::vector<std::string> giftNames;
    std::vector<std::int64_t> giftAmounts;

    void OnLoaded() override;

    const ConsumableData& GiftToShow() const override { return ToGift; }
    // True when this run gave the gift. A refused commit is logged and leaves the key free,
    // so a later run gives it.
    bool Run(PlayerData& playerData);
    bool AlreadyGiven() const;
};

}  // namespace pev
