/*
 * Measures progress toward the next star chest from two readings of the star count.
 * SetStarReachValues freezes the count and its table step, first from the constructor; later
 * queries read the live count from the player data. GetProgress follows the live step, while
 * whether a chest is due and what it holds rest on the frozen one. A missing step gives zero
 * progress, no chest and an empty reward.
 */
#include "reward_features/star_reach/star_reach_controller.h"

#include <cstdlib>
#include <limits>

#include "foundation/player_data/consumable_names.h"

namespace pev {

namespace {

const StarReachData& NoStarTable() {
    // Static because the constructor's fallback pointer refers to it without owning it.
    static const StarReachData empty;
    return empty;
}

}  // namespace

StarReachController::StarReachController(std::shared_ptr<PlayerData> playerData,
                                         std::shared_ptr<StarReachInitializer> starReachInitializer)
    : _playerData(std::move(playerData)), _starReachInitializer(std::move(starReachInitializer)) {
    if (_starReachInitializer) _starReachData = _starReachInitializer->CurrentData();
    // Before its start has run the data set holds nothing: no step applies.
    if (!_starReachData)
        _starReachData =
            std::shared_ptr<const StarReachData>(std::shared_ptr<void>(), &NoStarTable());
    // Has to come after the table is settled, since the step lookup dereferences _starReachData.
    SetStarReachValues();
}

void StarReachController::SetStarReachValues() {
    _levelStarMetaCurrency = Stars();
    _levelStartStepData = GetCurrentStepData();
}

std::int32_t StarReachController::Stars() const {
    if (!_playerData) return 0;
    const auto item = _playerData->ConsumableData().Item(ConsumableNames::CollectablePoint1);
    if (!item) return 0;
    const auto amount = item->Amount();
    if (amount > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return amount < 0 ? 0 : static_cast<std::int32_t>(amount);
}

ReachStep StarReachController::GetCurrentStepData() const {
    return reach::FindStep(_starReachData->Stars, _starReachData->StarReachSteps, Stars(), false);
}

ReachProgress StarReachController::GetProgress() const {
    const ReachStep current = GetCurrentStepData();
    if (!current.step) return {0, 0};
    const std::int32_t range = current.step->Range;
    // With threshold 100, range 30 and 170 stars this gives {10, 30}: 70 stars into the step, two
    // whole chests dropped.
    return {(Stars() - current.threshold) % range, range};
}

ReachProgress StarReachController::GetPlayerPreviousProgress() const {
    if (!_levelStartStepData.step) return {0, 0};
    return {_levelStarMetaCurrency - _levelStartStepData.threshold,
            _levelStartStepData.step->Range};
}

bool StarReachController::IsSystemAvailable() const {
    // A count standing exactly on a chest gives {0, range}, which still counts as available.
    return GetProgress() != ReachProgress{0, 0};
}

bool StarReachController::CheckPlayerCanEarnReward() const {
    if (!_levelStartStepData.step) return false;
    const std::int64_t range = _levelStartStepData.step->Range;
    const std::int64_t gained = static_cast<std::int64_t>(Stars()) - _levelStarMetaCurrency;
    const std::int64_t into = std::llabs(static_cast<std::int64_t>(_levelStarMetaCurrency) -
                                         _levelStartStepData.threshold);
    // Due once the gain covers what was left of the interval at level start. With threshold 100,
    // range 30 and a start of 125, into is 25, so 5 more stars are enough; a start of 130 needs
    // all 30.
    return gained >= range - into % range;
}

bool StarReachController::IsRewardAvailable() const {
    if (GetProgress() == ReachProgress{0, 0}) return false;
    if (!_levelStartStepData.step) return false;
    return CheckPlayerCanEarnReward();
}

ConsumableData StarReachController::GetCurrentReward() {
    if (!_levelStartStepData.step) return {};
    _lastGivenReward = reach::Draw(_levelStartStepData.step, *_random);
    _hasDrawn = true;
    return _lastGivenReward.Copy();
}

ConsumableData StarReachController::GetLastRewardForUI() {
    // Without a level-start step nothing is drawn and the flag stays false, so the next call tries
    // again.
    if (!_hasDrawn) return GetCurrentReward();
    return _lastGivenReward.Copy();
}

}  // namespace pev
