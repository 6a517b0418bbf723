#include "offers/views/enchanted_path/enchanted_path_rewards_content.h"

#include <algorithm>

namespace pev {

EnchantedPathRewardsContent::Slots EnchantedPathRewardsContent::DistributeItems(
    const ConsumableData& rewards) {
    ConsumableData items = rewards.Copy();
    const auto& all = items.ConsumableItems;
    const int count = static_cast<int>(all.size());
    Slots slots;
    auto take = [&](int slot, int from, int howMany) {
        for (int i = from; i < from + howMany && i < count; ++i)
            slots[slot].ConsumableItems.push_back(all[i]);
    };
    if (count <= MaxSlots) {
        for (int i = 0; i < count; ++i) take(i, i, 1);
    } else if (count <= 6) {
        take(0, 0, 1);
        take(1, 1, 1);
        take(2, 2, count - 2);
    } else {
        int first = count <= 8 ? 1 : count % ChestCapacity;
        if (first == 0) first = ChestCapacity;
        take(0, 0, first);
        const int second = std::min(ChestCapacity, count - first);
        take(1, first, second);
        take(2, first + second, std::min(ChestCapacity, count - first - second));
    }
    return slots;
}

float EnchantedPathRewardsContent::GetScaleMultiplier(int slotCount) const {
    if (!shouldAdjustScale) return 1.0f;
    if (slotCount == 2) return 0.8f;
    if (slotCount == 3) return 0.6f;
    return 1.0f;
}

}  // namespace pev
