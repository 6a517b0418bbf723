#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

// The reward area of a path window: three slots, each one reward (an EnchantedPathRewardIcon
// of the icon template) or a chest of several (an EnchantedPathChest of the chest template).
// Many rewards fill the later slots first with chests of four; what does not fit has no view
// (the whole reward is still granted). The layout is the endless treasure's.
class EnchantedPathRewardsContent final : public EndlessTreasureRewardsContent {
  public:
    static constexpr const char* kTypeName = "EnchantedPathRewardsContent";
    static constexpr const char* kNotAPathView =
        "EnchantedPathRewardsContent | A reward template holds no EnchantedPathRewardIcon or "
        "EnchantedPathChest: the reward has no view.";
    using Slots = std::array<ConsumableData, MaxSlots>;

    static Slots DistributeItems(const ConsumableData& rewards);
    // SetRewardContent(rewards, stepProgress) lays out the views; the step is not used.
    using EndlessTreasureRewardsContent::SetRewardContent;
    // Starts the views' flights one after another in creation order; the window's claim
    // duration is not used, the flights take their own time.
    engine::Routine RewardContentClaimAnimation(float sec);
    // Every view made for the window, in creation order; never cleared.
    const std::vector<engine::Ref<EndlessTreasureRewardSlot>>& pathTreasureClaimList() const {
        return endlessTreasureClaimList;
    }

  protected:
    EndlessTreasureRewardIcon* MakeIcon(const engine::ObjectTemplate& icon,
                                        engine::InstantiateOptions options) override;
    EndlessTreasureChest* MakeChest(const engine::ObjectTemplate& chest,
                                    engine::InstantiateOptions options) override;
};

}  // namespace pev
