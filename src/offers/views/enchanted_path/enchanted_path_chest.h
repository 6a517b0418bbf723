#pragma once

#include "live_features/endless_treasure/rewards/endless_treasure_rewards.h"
#include "offers/views/enchanted_path/enchanted_path_reward_icon.h"

namespace pev {

// The path's chest pictures: drawn at random, or one per `endlessTreasureChestStep` steps.
class EnchantedPathChestHelper final : public EndlessTreasureChestHelper {
  public:
    static constexpr const char* kTypeName = "EnchantedPathChestHelper";
};

// Several rewards of a path window in one chest of a random picture. Its info button opens
// the contents in a popover toward the middle of the screen; the claim floats them up like
// an icon, and the path popup's close ends that flight.
class EnchantedPathChest final : public EnchantedPathRewardView<EndlessTreasureChest> {
  public:
    static constexpr const char* kTypeName = "EnchantedPathChest";
};

}  // namespace pev
