#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// Flight tunings of one consumable; times in seconds. The start values are a new asset's.
class InOutAnimationValues : public engine::DataAsset {
  public:
    std::int32_t moveType = 0;  // ease code, 0: none chosen
    float moveDuration = 0.8f;
    float maxDuration = 0.8f;
    float minDuration = 0.4f;
    float moveAnimationInterval = 0.15f;
    float rotateDuration = 1.0f;
    float rotationAngle = 180.0f;
    float successiveMoveDuration = 1.0f;
    float inoutIntervalTime = 0.1f;
    std::int32_t successiveMoveType = 0;  // ease code, 0: none chosen
    float floatMoveDuration = 1.0f;
    float floatFadeDuration = 0.5f;
};

// How one consumable is shown and flown.
class ConsumableItemObjectReference : public engine::DataAsset {
  public:
    // The template of the object that flies in a reward flight.
    engine::Ref<engine::ObjectTemplate> inOutObject;
    // The picture shown for the consumable in views.
    engine::Ref<engine::Sprite> sprite;
    // May be empty: the flight item then keeps the values it was made with.
    engine::Ref<InOutAnimationValues> animationValues;
};

// The consumable display catalogue as views and flights see it. Lookups return lists in the
// order entries were added; views lay out their rows in that order.
class ConsumableItemDataHelper : public engine::DataAsset {
  public:
    using EntryAmounts = std::vector<std::pair<ConsumableItemObjectReference*, std::int64_t>>;
    using EntryTexts = std::vector<std::pair<ConsumableItemObjectReference*, std::string>>;

    // One entry per item of the data, in item order, with its amount.
    virtual EntryAmounts GetConsumableItemByData(const ConsumableData& data, bool usePile) = 0;
    // The same, with the amount as the text a view shows.
    virtual EntryTexts GetConsumableItemByDataString(const ConsumableData& data) = 0;
    // A one-item change set for an entry's share.
    virtual ConsumableData GetConsumableDataFromDictionary(
        const ConsumableItemObjectReference* reference, std::int64_t amount) = 0;
    // True for unlimited lives and the unlimited pre-level power-ups.
    virtual bool IsUnlimited(const ConsumableItemObjectReference* reference) const = 0;
};

}  // namespace pev
