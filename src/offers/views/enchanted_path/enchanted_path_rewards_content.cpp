/*
 * Adapts the endless treasure's reward layout to the path: the base class decides the slots and
 * runs the claim flights, while the overrides here make it create the path's own icon and chest
 * types.
 */
#include "offers/views/enchanted_path/enchanted_path_rewards_content.h"

#include <memory>
#include <utility>

#include "offers/views/enchanted_path/enchanted_path_chest.h"
#include "offers/views/enchanted_path/enchanted_path_reward_icon.h"
#include "platform/engine/debug.h"

namespace pev {

EnchantedPathRewardsContent::Slots EnchantedPathRewardsContent::DistributeItems(
    const ConsumableData& rewards) {
    const auto items = EndlessTreasureRewardsContent::DistributeItems(rewards);
    Slots slots;
    // Keeps the slot order of the base layout and copies each item into its own shared object; an
    // unused slot stays an empty ConsumableData.
    for (std::size_t slot = 0; slot < MaxSlots; ++slot)
        for (const auto& item : items[slot])
            slots[slot].ConsumableItems.push_back(std::make_shared<ConsumableItem>(item));
    return slots;
}

engine::Routine EnchantedPathRewardsContent::RewardContentClaimAnimation(float) {
    // Waits on the base routine, so this one ends when that does.
    engine::Routine flights = EndlessTreasureRewardsContent::RewardContentClaimAnimation();
    co_yield std::move(flights);
}

EndlessTreasureRewardIcon* EnchantedPathRewardsContent::MakeIcon(
    const engine::ObjectTemplate& icon, engine::InstantiateOptions options) {
    auto* made =
        _instantiator->InstantiatePrefabForComponent<EnchantedPathRewardIcon>(icon, options);
    // The template was found but lacks the path's component; the null goes back to the caller.
    if (!made) engine::Debug::LogError(kNotAPathView);
    return made;
}

EndlessTreasureChest* EnchantedPathRewardsContent::MakeChest(const engine::ObjectTemplate& chest,
                                                             engine::InstantiateOptions options) {
    auto* made = _instantiator->InstantiatePrefabForComponent<EnchantedPathChest>(chest, options);
    if (!made) engine::Debug::LogError(kNotAPathView);
    return made;
}

}  // namespace pev
