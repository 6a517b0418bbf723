/*
 * Builds a level-end record from the current level and level asset, then publishes it.
 */
#include "ticks/start/tick_set_level_end_data.h"

namespace pev {

void TickSetLevelEndData::Construct(
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    std::shared_ptr<CoreDataModel> coreDataModel,
    di::WithId<"ScriptableLevel", std::shared_ptr<ScriptableLevelCarrier>> level) {
    _levelEndDataCarrier = levelEndData.Get();
    _coreDataModel = std::move(coreDataModel);
    _levelDataCarrier = level.Get();
}

engine::Routine TickSetLevelEndData::Tick() {
    auto record = std::make_shared<LevelEndDataVared3A>();
    record->level = _coreDataModel->CurrentLevel();
    record->revisionNumber = _levelDataCarrier->Data->VersionNumber();
    // Published once both fields are set. It replaces the whole record, so goals or a state
    // written to an earlier one are not carried over.
    _levelEndDataCarrier->SetData(record);
    co_return;
}

}  // namespace pev
