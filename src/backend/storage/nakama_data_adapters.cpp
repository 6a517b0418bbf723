/*
 * Defines one storage adapter per kind of player data; each constructor only hands the shared
 * NakamaSystem and three fixed texts to NakamaStorageAdapter. The texts identify the data, so they
 * must stay stable and no two adapters may use the same set.
 */
#include "backend/storage/nakama_data_adapters.h"

#include <utility>

namespace pev {

// Shares "player_data" with the core and concept adapters, so the second text is what tells the
// three apart.
ConsumableDataAdapter::ConsumableDataAdapter(std::shared_ptr<NakamaSystem> nakamaSystem)
    : NakamaStorageAdapter(std::move(nakamaSystem), "player_data", "consumableData", "pyr.json") {}

CoreDataAdapter::CoreDataAdapter(std::shared_ptr<NakamaSystem> nakamaSystem)
    : NakamaStorageAdapter(std::move(nakamaSystem), "player_data", "core", "coreData.json") {}

ConceptDataAdapter::ConceptDataAdapter(std::shared_ptr<NakamaSystem> nakamaSystem)
    : NakamaStorageAdapter(std::move(nakamaSystem), "player_data", "concept", "conceptData.json") {}

AnalyticsDataAdapter::AnalyticsDataAdapter(std::shared_ptr<NakamaSystem> nakamaSystem)
    : NakamaStorageAdapter(std::move(nakamaSystem), "analytics_data", "analytics",
                           "analyticsData.json") {}

BattlePassDataAdapter::BattlePassDataAdapter(std::shared_ptr<NakamaSystem> nakamaSystem)
    : NakamaStorageAdapter(std::move(nakamaSystem), "battlePass_data", "battlePass",
                           "battlePassData.json") {}

// "etdm.json" does not follow the name-plus-Data pattern of the four adapters above it, so it
// cannot be derived from the second text.
EndlessTreasureDataAdapter::EndlessTreasureDataAdapter(std::shared_ptr<NakamaSystem> nakamaSystem)
    : NakamaStorageAdapter(std::move(nakamaSystem), "endlesstreasure_data", "endlessTreasure",
                           "etdm.json") {}

}  // namespace pev
