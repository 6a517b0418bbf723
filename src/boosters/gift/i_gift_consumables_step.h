#pragma once

#include "foundation/player_data/consumable_data.h"

namespace pev {

// The tutorial step whose gift a gift popup shows (the tutorial subsystem implements it);
// the step has already added the gift to the saved consumables when the popup opens.
class IGiftConsumablesStep {
  public:
    virtual ~IGiftConsumablesStep() = default;
    virtual const ConsumableData& GiftToShow() const = 0;
};

}  // namespace pev
