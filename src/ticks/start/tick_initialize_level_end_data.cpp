/*
 * Starts a fresh level-end record for the level and fills in its goals.
 */
#include "ticks/start/tick_initialize_level_end_data.h"

namespace pev {

void TickInitializeLevelEndData::Construct(
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    std::shared_ptr<IMetaDataProviderVared3A> levelDataProvider) {
    _levelEndDataVared3A = levelEndData.Get();
    _levelDataProviderVared3A = std::move(levelDataProvider);
}

engine::Routine TickInitializeLevelEndData::Tick() {
    auto record = std::make_shared<LevelEndDataVared3A>();
    // The carrier and this local share one record, so the goals assigned afterwards are visible
    // through the carrier as well.
    _levelEndDataVared3A->SetData(record);
    record->CollectedGoalsData = _levelDataProviderVared3A->GetLevelGoalMetaData();
    co_return;
}

}  // namespace pev
