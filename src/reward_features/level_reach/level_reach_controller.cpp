/*
 * Turns the current level and the step table into chest progress, and draws the chest's reward.
 * GetCurrentStepData picks the step, GetProgress places the level inside that step's interval, and
 * both availability checks read that result. The level is asked for on each call, so the answers
 * follow the model without any refresh.
 */
#include "reward_features/level_reach/level_reach_controller.h"

namespace pev {

namespace {

std::shared_ptr<const LevelReachData> OrNoLevelTable(std::shared_ptr<const LevelReachData> data) {
    // The returned pointer to this static has no owner, so releasing it frees nothing. Callers can
    // therefore dereference _levelReachData without a null check.
    static const LevelReachData empty;
    if (data) return data;
    // Before its start has run the data set holds nothing: no step applies.
    return std::shared_ptr<const LevelReachData>(std::shared_ptr<void>(), &empty);
}

}  // namespace

// The table is read through the member because the parameter has already been moved from. This
// relies on _levelReachInitializer being declared before _levelReachData.
LevelReachController::LevelReachController(
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<LevelReachInitializer> levelReachInitializer)
    : _coreDataModel(std::move(coreDataModel)),
      _levelReachInitializer(std::move(levelReachInitializer)),
      _levelReachData(OrNoLevelTable(_levelReachInitializer ? _levelReachInitializer->CurrentData()
                                                            : nullptr)) {}

LevelReachController::LevelReachController(std::shared_ptr<const LevelReachData> levelReachData,
                                           std::shared_ptr<CoreDataModel> coreDataModel)
    : _coreDataModel(std::move(coreDataModel)),
      _levelReachData(OrNoLevelTable(std::move(levelReachData))) {}

std::int32_t LevelReachController::Level() const {
    return _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
}

ReachStep LevelReachController::GetCurrentStepData() const {
    return reach::FindStep(_levelReachData->Levels, _levelReachData->LevelReachSteps, Level(),
                           true);
}

ReachProgress LevelReachController::GetProgress() const {
    const ReachStep current = GetCurrentStepData();
    if (!current.step) return {0, 0};
    const std::int32_t range = current.step->Range;
    // With threshold 10 and Range 5, level 12 gives (2, 5). Level 15 gives remainder 0, reported
    // as (5, 5), which marks a chest level.
    const std::int32_t progress = (Level() - current.threshold) % range;
    return {progress == 0 ? range : progress, range};
}

bool LevelReachController::IsSystemAvailable() const {
    return GetProgress() != ReachProgress{0, 0};
}

bool LevelReachController::IsRewardAvailable() const {
    const ReachProgress progress = GetProgress();
    // The pair (0, 0) also has equal halves, so it must be ruled out first or a missing step would
    // count as a due chest.
    return progress != ReachProgress{0, 0} && progress.first == progress.second;
}

// Each call with a step draws again and overwrites the remembered reward, so show a paid reward
// through GetLastRewardForUI. Without a step the previous draw stays remembered.
ConsumableData LevelReachController::GetCurrentReward() {
    const ReachStep current = GetCurrentStepData();
    if (!current.step) return {};
    _lastGivenReward = reach::Draw(current.step, *_random);
    return _lastGivenReward.Copy();
}

}  // namespace pev
