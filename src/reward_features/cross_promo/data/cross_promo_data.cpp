/*
 * Answers art and text lookups for a promoted game by scanning the asset's game list by name. The
 * getters that take a game name go through Find and turn a missing entry into null, which callers
 * must handle.
 */
#include "reward_features/cross_promo/data/cross_promo_data.h"

namespace pev {

const CrossPromoInGameDataModel* CrossPromoInGameDataSo::Find(const std::string& game) const {
    // A linear scan, so where a name is listed twice the first entry wins.
    for (const auto& entry : _crossPromoInGameDataList)
        if (entry.GameName == game) return &entry;
    return nullptr;
}

const engine::ObjectTemplate* CrossPromoInGameDataSo::GetMapButtonBg(
    const std::string& game) const {
    const auto* entry = Find(game);
    return entry ? entry->MapButtonBg.Get() : nullptr;
}

const engine::ObjectTemplate* CrossPromoInGameDataSo::GetPopupBg(const std::string& game) const {
    const auto* entry = Find(game);
    return entry ? entry->PopupBg.Get() : nullptr;
}

const engine::ObjectTemplate* CrossPromoInGameDataSo::GetNewLevelsButtonBg(
    const std::string& game) const {
    const auto* entry = Find(game);
    return entry ? entry->NewLevelsButtonBg.Get() : nullptr;
}

const std::string* CrossPromoInGameDataSo::GetHeaderLocalizationKey(const std::string& game) const {
    const auto* entry = Find(game);
    // Points into the list entry itself, so the pointer is valid only until the list is changed.
    return entry ? &entry->HeaderLocalizationKey : nullptr;
}

const std::string* CrossPromoInGameDataSo::GetSloganLocalizationKey(const std::string& game) const {
    const auto* entry = Find(game);
    return entry ? &entry->SloganLocalizationKey : nullptr;
}

}  // namespace pev
