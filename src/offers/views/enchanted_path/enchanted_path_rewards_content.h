#pragma once

#include <array>
#include <cstdint>

#include "foundation/player_data/consumable_data.h"
#include "platform/engine/behaviour.h"

namespace pev {

// The reward area of a path window: three slots, each one reward or a chest of several.
// Many rewards fill the later slots first with chests of four; what does not fit has no view
// (the whole reward is still granted).
class EnchantedPathRewardsContent : public engine::Behaviour {
  public:
    static constexpr int MaxSlots = 3;
    static constexpr int ChestCapacity = 4;
    using Slots = std::array<ConsumableData, MaxSlots>;

    bool shouldAdjustScale = false;

    static Slots DistributeItems(const ConsumableData& rewards);
    // Smaller views when the slots are shared: 0.8 for two, 0.6 for three.
    float GetScaleMultiplier(int slotCount) const;
};

}  // namespace pev
