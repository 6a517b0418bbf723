/*
 * Grants play while unlimited energy runs, whatever the normal amount is, and otherwise needs at
 * least one energy; a missing item counts as none.
 */
#include "levelend/level_play/play_life_check.h"

#include "foundation/player_data/consumable_item_extensions.h"
#include "foundation/player_data/consumable_names.h"

namespace pev {

bool PlayLifeCheck::CanPlay(const PlayerData& playerData) {
    const auto& data = playerData.ConsumableData();
    if (auto unlimited = data.Item(ConsumableNames::UnlimitedEnergy);
        unlimited && ConsumableItemExtensions::HasUnlimited(*unlimited))
        return true;
    auto energy = data.Item(ConsumableNames::Energy);
    return energy && energy->Amount() > 0;
}

}  // namespace pev
