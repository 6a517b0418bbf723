/*
 * Turns level results into progress on a win-streak run and pays out its rewards. Construct
 * subscribes to the result model and to the level-quit signal; a lost quit is written into that
 * same model as a loss. A result first lets an overdue run end, then either raises the progress or
 * costs a life, and listeners are told afterwards. Claims go the other way: the grant is committed
 * first, then announced, then marked, and the last claim of an ended run closes it. The run itself
 * lives in the shared WinStreakDataModel, while TempDataModel keeps the values the screens start
 * their animations from.
 */
#include "live_events/win_streak/controller/win_streak_system_controller.h"

#include <utility>

#include "foundation/player_data/transaction.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/signals/gameplay_signals.h"

namespace pev {

// The saved values are copied only while the win-streak system can be active; otherwise the
// defaults stay, which are zero progress, full lives and no unclaimed rewards.
WinStreakSystemController::TempDataModel::TempDataModel(
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<WinStreakDataController> winStreakDataController)
    : _winStreakDataModel(std::move(winStreakDataModel)),
      _winStreakDataController(std::move(winStreakDataController)) {
    if (_winStreakDataController && _winStreakDataController->CanWinStreakSystemActive()) {
        SyncTempDataModel();
        SyncTempMapData();
    }
}

// The ladder popup calls this when its animation is over, so the next opening starts from what was
// just shown. The map values are synced separately and keep their own older state.
void WinStreakSystemController::TempDataModel::SyncTempDataModel() {
    TempProgress = _winStreakDataModel->Progress();
    TempLife = _winStreakDataModel->Life();
}

void WinStreakSystemController::TempDataModel::SyncTempMapData() {
    SyncTempMapDataProgress();
    SyncTempMapDataLife();
    SyncTempMapDataUnclaimedRewardCount();
}

void WinStreakSystemController::TempDataModel::SyncTempMapDataUnclaimedRewardCount() {
    TempMapUnclaimedRewardCount = _winStreakDataController->GetAllUnclaimedRewardsCount();
}

void WinStreakSystemController::TempDataModel::SyncTempMapDataProgress() {
    TempMapProgress = _winStreakDataModel->Progress();
}

void WinStreakSystemController::TempDataModel::SyncTempMapDataLife() {
    TempMapLife = _winStreakDataModel->Life();
}

// Writes the starting values directly instead of reading the model, so the screens begin the next
// run at progress 0 with three lives, whatever the closed run left behind.
void WinStreakSystemController::TempDataModel::ResetAllTempData() {
    TempProgress = 0;
    TempLife = kLives;
    TempMapProgress = 0;
    TempMapLife = kLives;
    TempMapUnclaimedRewardCount = 0;
}

void WinStreakSystemController::Construct(
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<IDateTimeNowProvider> dateTimeManager,
    std::shared_ptr<LevelResultDataModel> levelResultDataModel,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel, std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<TutorialsContainerRemoteInitializer> tutorialsInitializer,
    std::shared_ptr<di::SignalBus> signalBus) {
    _winStreakDataController = std::move(winStreakDataController);
    _dateTimeManager = std::move(dateTimeManager);
    _levelResultDataModel = std::move(levelResultDataModel);
    _winStreakDataModel = std::move(winStreakDataModel);
    _playerData = std::move(playerData);
    _coreDataModel = std::move(coreDataModel);
    _tutorialsContainerRemoteInitializer = std::move(tutorialsInitializer);
    _signalBus = std::move(signalBus);
    // Built from the members, since the parameters are empty after the moves above. It has to
    // exist before the subscriptions below, because a level result can lead to CloseRun, which
    // resets it.
    _tempDataModel = std::make_unique<TempDataModel>(_winStreakDataModel, _winStreakDataController);
    if (_levelResultDataModel) {
        // The callback captures this, so the subscription kept in levelResults_ must be dropped
        // through Dispose before the controller goes away.
        levelResults_ = _levelResultDataModel->OnChanged(
            [this](LevelResultDataModel& model, const LevelResultDataModel&) {
                OnLevelResultChanged(model);
            });
    }
    if (_signalBus) {
        levelQuit_ = _signalBus->Subscribe<SignalLevelQuit>(
            [this](const SignalLevelQuit& signal) { OnLevelQuit(signal.isGameWin); });
    }
}

void WinStreakSystemController::Dispose() {
    levelResults_.Reset();
    levelQuit_.Reset();
}

// Without a tutorial schedule the required level stays 0. With a schedule that gives level 12, a
// player on level 11 gets false and one on level 12 gets true.
bool WinStreakSystemController::IsWinStreakActive() const {
    if (!_winStreakDataController || !_winStreakDataController->CanWinStreakSystemActive())
        return false;
    std::int32_t level = 0;
    if (_tutorialsContainerRemoteInitializer) {
        if (const auto schedule = _tutorialsContainerRemoteInitializer->CurrentData())
            level = schedule->GetTutorialLevel(kTutorialName);
    }
    return _coreDataModel && _coreDataModel->CurrentLevel() >= level;
}

bool WinStreakSystemController::CanWinStreakShow() const {
    return IsWinStreakActive() && _winStreakDataModel->IsFirstStreakDone();
}

std::int64_t WinStreakSystemController::GetActiveWinStreakDuration() const {
    return RemainingTimeSeconds(_winStreakDataController->GetFinishTime());
}

std::int64_t WinStreakSystemController::RemainingTimeSeconds(std::int64_t value) const {
    return value - Extensions::ToUnixTimeSeconds(_dateTimeManager->UtcNow());
}

// A run that is finished or completed can still be active while its rewards wait to be claimed;
// results that arrive in that time must not change its progress or lives.
bool WinStreakSystemController::IsRunCounting() const {
    return IsWinStreakActive() && !_winStreakDataModel->IsFinished() &&
           !_winStreakDataModel->IsCompleted();
}

void WinStreakSystemController::ApplyMissedTimeOut() {
    if (!_winStreakDataController->CanWinStreakSystemActive()) return;
    if (_winStreakDataModel->IsFinished() || _winStreakDataModel->IsCompleted()) return;
    if (_winStreakDataController->IsStillRemaining(_winStreakDataController->GetFinishTime()))
        return;
    OnWinStreakWhileActiveDurationTimerFinished();
}

void WinStreakSystemController::OnLevelResultChanged(const LevelResultDataModel& model) {
    // The overdue run has to end before the check below, otherwise a result played after the
    // finish time would still count for it.
    ApplyMissedTimeOut();
    if (!IsRunCounting()) return;
    const auto& results = model.LevelResults();
    if (results.empty()) return;
    // Only the newest entry counts, and anything other than a win is treated as a loss.
    if (results.back() == LevelResult::Win)
        IncreaseCurrenWinStreakProgress();
    else
        DecreaseWinStreakLife();
    // Raised after the model has changed, so listeners read the new progress and lives. It is also
    // raised for a loss that cost nothing because the run had no win yet.
    OnLevelFinishSendWinStreakEventAction.Invoke();
}

// Does not touch the run directly. The loss is stored as a level result, so it follows the same
// path as a level that was played to its end; a won quit is ignored here.
void WinStreakSystemController::OnLevelQuit(bool isGameWin) {
    if (isGameWin || !_levelResultDataModel || !_coreDataModel) return;
    _levelResultDataModel->AddLevelResult(LevelResult::Lose, _coreDataModel->CurrentLevel());
}

void WinStreakSystemController::IncreaseCurrenWinStreakProgress() {
    const int progress = _winStreakDataModel->Progress() + 1;
    _winStreakDataModel->SetProgress(progress);
    if (!_winStreakDataModel->IsFirstStreakDone()) _winStreakDataModel->SetIsFirstStreakDone(true);
    // The lookup returns the progress itself only when a step has just been reached, and that
    // refills the lives. With step totals 3 and 8, the third win refills them and the fourth does
    // not.
    if (_winStreakDataController->GetPreviousTotalStreakCount(progress) == progress)
        _winStreakDataModel->SetLife(kLives);
    // Reaching the total of the top step completes the run; from then on IsRunCounting is false
    // and further results are ignored.
    if (_winStreakDataController->GetLastTotalStreakCount() == progress)
        _winStreakDataModel->SetIsCompleted(true);
}

// Losses before the first win are free, because CanWinStreakShow is still false. After that,
// losing the last life refills all three and drops the progress to the last reached step: with
// step totals 3 and 8, a loss at progress 6 with one life left gives progress 3 and three lives.
void WinStreakSystemController::DecreaseWinStreakLife() {
    if (!CanWinStreakShow()) return;
    const int life = _winStreakDataModel->Life() - 1;
    _winStreakDataModel->SetLife(life);
    if (life > 0) return;
    _winStreakDataModel->SetLife(kLives);
    _winStreakDataModel->SetProgress(
        _winStreakDataController->GetPreviousTotalStreakCount(_winStreakDataModel->Progress()));
}

// False means nothing may be marked as claimed: either there is no player data or the transaction
// did not commit. Both claim methods stop on it.
bool WinStreakSystemController::Grant(const ConsumableData& consumableData) {
    return _playerData &&
           Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(consumableData);
}

// rewardStep is a number of wins, not a ladder index: the step's total for a single claim, the
// current progress when everything is claimed at once.
void WinStreakSystemController::RaiseEarned(const ConsumableData& consumableData,
                                            std::int64_t rewardStep) {
    const EventListsData lists(
        EventListsData::StringList{
            {"RewardType", "Free"},
            {"WinStreakName", _winStreakDataController->GetWinStreakEventName()}},
        EventListsData::LongList{{"RewardStep", rewardStep}}, EventListsData::DoubleList{});
    OnWinStreakEarnVirtualCurrencyAction.Invoke(kRewardSource, consumableData, lists);
    OnAfterWinStreakStepClaimedAction.Invoke();
}

void WinStreakSystemController::ClaimReward(int rewardIndex, const ConsumableData& consumableData) {
    if (!Grant(consumableData)) {
        engine::Debug::LogError(Format(kGrantRefused, rewardIndex));
        return;
    }
    const auto& ladder = _winStreakDataController->GetWinStreakStepDataList();
    // An index outside the ladder reports 0 to the listeners. The test for negative values has to
    // come before the cast to an unsigned type.
    const std::int64_t total =
        rewardIndex >= 0 && static_cast<std::size_t>(rewardIndex) < ladder.size()
            ? ladder[static_cast<std::size_t>(rewardIndex)].TotalStreakCount
            : 0;
    RaiseEarned(consumableData, total);
    _winStreakDataModel->SetRewardClaimed(rewardIndex, true);
    // Counted after the step is marked, so the claim just made is no longer included. A run that
    // still counts results stays open even with nothing to claim, since higher steps can still be
    // reached.
    if ((_winStreakDataModel->IsFinished() || _winStreakDataModel->IsCompleted()) &&
        _winStreakDataController->GetAllUnclaimedRewardsCount() == 0)
        CloseRun();
}

void WinStreakSystemController::ClaimAllRewards(const ConsumableData& consumableData) {
    const int reached =
        _winStreakDataController->GetPreviousClaimStepIndex(_winStreakDataModel->Progress());
    if (!Grant(consumableData)) {
        engine::Debug::LogError(kGrantAllRefused);
        return;
    }
    RaiseEarned(consumableData, _winStreakDataModel->Progress());
    // reached is an exclusive bound: a value of 2 marks the steps 0 and 1.
    for (int i = 0; i < reached; ++i) _winStreakDataModel->SetRewardClaimed(i, true);
    CloseRun();
}

// With rewards still unclaimed the run is only flagged as finished and stays open; the later claim
// then closes it.
void WinStreakSystemController::OnWinStreakWhileActiveDurationTimerFinished() {
    if (!_winStreakDataController->CanWinStreakSystemActive()) return;
    _winStreakDataModel->SetIsFinished(true);
    if (_winStreakDataController->GetAllUnclaimedRewardsCount() == 0) CloseRun();
}

// Shared end of every path that closes a run. The screen values are reset last, so the screens do
// not animate from the old run's progress.
void WinStreakSystemController::CloseRun() {
    _winStreakDataModel->SetIsAllAvailableRewardsClaimed(true);
    _winStreakDataController->InitSystemAfterFinishedOrCompleted();
    _tempDataModel->ResetAllTempData();
}

}  // namespace pev
