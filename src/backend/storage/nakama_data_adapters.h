/*
 * Gives each mirrored model its own injectable type over NakamaStorageAdapter, which does the
 * reading, writing, parsing and local backup for all of them. The classes add nothing but a
 * constructor that takes the NakamaSystem. The base has no default constructor, so each of these
 * constructors has to supply the collection, key and backup file name itself.
 */
#pragma once

#include <memory>

#include "backend/storage/nakama_storage_adapter.h"
#include "foundation/models/analytics_data_model.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// The six mirrored models, one storage object and one backup file each.

class ConsumableDataAdapter : public NakamaStorageAdapter<ConsumableData> {
  public:
    PEV_INJECT(ConsumableDataAdapter, std::shared_ptr<NakamaSystem> nakamaSystem);
};

// GetCoreDataOnNakama also builds this one directly from a NakamaSystem, so the constructor must
// stay callable with that single argument.
class CoreDataAdapter : public NakamaStorageAdapter<CoreDataModel> {
  public:
    PEV_INJECT(CoreDataAdapter, std::shared_ptr<NakamaSystem> nakamaSystem);
};

class ConceptDataAdapter : public NakamaStorageAdapter<ConceptDataModel> {
  public:
    PEV_INJECT(ConceptDataAdapter, std::shared_ptr<NakamaSystem> nakamaSystem);
};

class AnalyticsDataAdapter : public NakamaStorageAdapter<AnalyticsDataModel> {
  public:
    PEV_INJECT(AnalyticsDataAdapter, std::shared_ptr<NakamaSystem> nakamaSystem);
};

class BattlePassDataAdapter : public NakamaStorageAdapter<BattlePassDataModel> {
  public:
    PEV_INJECT(BattlePassDataAdapter, std::shared_ptr<NakamaSystem> nakamaSystem);
};

class EndlessTreasureDataAdapter : public NakamaStorageAdapter<EndlessTreasureDataModel> {
  public:
    PEV_INJECT(EndlessTreasureDataAdapter, std::shared_ptr<NakamaSystem> nakamaSystem);
};

}  // namespace pev
