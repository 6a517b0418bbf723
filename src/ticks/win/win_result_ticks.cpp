/*
 * Settles a won level: rates the time left in stars, pays the rewards, records the result, resets
 * the fail counts and moves the player to the next level. The steps share the level-end record
 * inside the carrier and an accumulator of the rewards paid so far. The star and point grants go
 * through GrantFor, which reads the paid-win note in the player's data and refuses a second
 * payment for the same level. The stars must therefore be set before the points are granted, and
 * the level may advance only after the grants and the result, because the advance clears that
 * note. No step awaits anything, so each body runs through in one go.
 */
#include "ticks/win/win_result_ticks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/debug.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

// ---- Stars and the accumulator -------------------------------------------------------------

std::int32_t TickPrepareLevelEndData::StarsFor(float maxLevelTime, float levelTime) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. Taking 0.1 off keeps an untouched timer inside the last third: with
    // a limit of 90, 89.9 / 30 floors to 2 and gives 3 stars.
    const float t = std::clamp(levelTime, 0.0f, std::max(0.0f, maxLevelTime - 0.1f));
    // Whole-number division, so the thirds are rounded down: a limit of 100 gives 33, with 2 stars
    // from 33 s left and 3 from 66 s.
    const auto third = static_cast<float>(static_cast<std::int32_t>(maxLevelTime) / 3);
    // A limit under 3 s has no third to divide by: such a level always earns every star.
    if (third <= 0.0f) return 3;
    const auto stars = static_cast<std::int32_t>(std::floor(t / third)) + 1;
    // The cap matters when the limit is no multiple of 3: for 100, a full timer gives floor(99.9 /
    // 33) + 1 = 4.
    return std::min(stars, 3);
}

void TickPrepareLevelEndData::Construct(
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    _levelEndDataVared3A = levelEndData.Get();
}

engine::Routine TickPrepareLevelEndData::Tick() {
    // Bound by reference, so the stars and coins land in the shared record that later steps read.
    // The carrier must already hold a record here.
    auto& record = *_levelEndDataVared3A->Data;
    record.LevelStar = StarsFor(record.MaxLevelTime, record.LevelTime);
    record.coinFromGameWin = kCoinFromGameWin;
    co_return;
}

void TickSetGameWinRewards::Construct(
    di::WithId<"GameWinRewards", std::shared_ptr<GameWinRewardsCarrier>> gameWinRewardsCarrier,
    di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards) {
    _gameWinRewardsCarrier = gameWinRewardsCarrier.Get();
    _gameWinRewards = gameWinRewards.Get();
}

engine::Routine TickSetGameWinRewards::Tick() {
    _gameWinRewardsCarrier->SetData(_gameWinRewards);
    co_return;
}

// ---- Grants --------------------------------------------------------------------------------

void WinGrantTickBase::Construct(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>> gameWinRewards,
    std::shared_ptr<di::SignalBus> signalBus,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    _playerData = std::move(playerData);
    _gameWinRewards = gameWinRewards.Get();
    _signalBus = std::move(signalBus);
    _levelEndDataCarrier = levelEndData.Get();
}

bool WinGrantTickBase::Grant(std::string_view grant, const ConsumableData& changeSet) {
    // The level comes from the level-end record, not from the current level, so the note is keyed
    // to the level that was won.
    return GrantFor(*_playerData, *_gameWinRewards, _levelEndDataCarrier->Data->level, grant,
                    changeSet);
}

bool WinGrantTickBase::GrantFor(PlayerData& playerData, ConsumableData& gameWinRewards, int level,
                                std::string_view grant, const ConsumableData& changeSet) {
    if (playerData.PaidWin().Has(level, grant)) {
        engine::Debug::Log(std::string(kAlreadyPaidLog) + std::string(grant) + " of level " +
                           std::to_string(level));
        return false;
    }
    // The note rides in the grant's own write: a kill can never leave one without the other.
    const PaidWinRecord before = playerData.PaidWin();
    // The callback captures this pointer, the level and the name by value. The name is only a
    // view, which is enough because the transaction ends with this function.
    PlayerData* player = &playerData;
    Transaction<ConsumableData> transaction(playerData.ConsumableData(), [player, level, grant] {
        player->NotePaidWinGrant(level, grant);
    });
    if (!transaction.AddThenCommit(changeSet)) {
        // The callback may have noted the grant before the commit failed. Left in place, that note
        // would make a later attempt count as paid although nothing was granted.
        if (playerData.PaidWin() != before) playerData.RestorePaidWin(before);
        return false;
    }
    // Reached only after a successful commit, so a refused or already paid grant adds nothing to
    // the total.
    gameWinRewards.Add(changeSet);
    return true;
}

engine::Routine TickGiveMetaCurrency::Tick() {
    ConsumableData changeSet{
        ConsumableItem(ConsumableNames::MetaCurrency, 1, ConsumableItem::kNoCap)};
    // The name is the key under which the payment is noted, so it must differ from those of the
    // other grants. Leaving here also keeps a replayed win from being reported as earned twice.
    if (!Grant("TickGiveMetaCurrency", changeSet)) co_return;
    const auto& record = *_levelEndDataCarrier->Data;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = kSource;
    earned.ConsumableData = changeSet.Copy();
    earned.CurrentLevel = record.level;
    earned.RevisionNumber = record.revisionNumber;
    earned.SubLevel = record.subLevel;
    _signalBus->Fire(earned);
}

engine::Routine TickGiveCollectablePoints::Tick() {
    const auto stars = _levelEndDataCarrier->Data->LevelStar;
    // The result is not used: a refused or already paid grant does not hold up the chain.
    Grant("TickGiveCollectablePoints",
          ConsumableData{
              ConsumableItem(ConsumableNames::CollectablePoint1, stars, ConsumableItem::kNoCap)});
    co_return;
}

// ---- Progress ------------------------------------------------------------------------------

void TickIncreaseReachedLevel::Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                                         std::shared_ptr<PlayerData> playerData) {
    _coreDataModel = std::move(coreDataModel);
    _playerData = std::move(playerData);
}

engine::Routine TickIncreaseReachedLevel::Tick() {
    // Steps that read the current level as the won one, such as TickOnGameWinLevelResultSet, have
    // to run before this.
    _coreDataModel->SetCurrentLevel(_coreDataModel->CurrentLevel() + 1);
    // Only after the advance has been written: until then a replay must find the win paid.
    if (_playerData) _playerData->ClearPaidWin();
    co_return;
}

void TickIncreaseLife::Construct(std::shared_ptr<ILifeAdder> lifeController) {
    _lifeController = std::move(lifeController);
}

engine::Routine TickIncreaseLife::Tick() {
    _lifeController->AddLife(1, false, "", false);
    co_return;
}

void TickOnGameWinLevelResultSet::Construct(
    std::shared_ptr<ILevelResultRecorder> levelResultDataModel,
    std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<PlayerData> playerData) {
    _levelResultDataModel = std::move(levelResultDataModel);
    _coreDataModel = std::move(coreDataModel);
    _playerData = std::move(playerData);
}

engine::Routine TickOnGameWinLevelResultSet::Tick() {
    // Still the won level, as long as TickIncreaseReachedLevel has not run yet.
    const int level = _coreDataModel->CurrentLevel();
    // A win replayed after a kill before its level advance has its result already.
    if (_playerData && _playerData->PaidWin().Has(level, kResultStep)) {
        engine::Debug::Log(std::string(WinGrantTickBase::kAlreadyPaidLog) + kResultStep +
                           " of level " + std::to_string(level));
        co_return;
    }
    _levelResultDataModel->RecordWin(level);
    // In the same turn, so the note and the result are saved in one group.
    if (_playerData) _playerData->NotePaidWinStep(level, kResultStep);
    co_return;
}

void TickResetFailCount::Construct(std::shared_ptr<IPlayOnCommonState> playOnCommonDataModel) {
    _playOnCommonDataModel = std::move(playOnCommonDataModel);
}

engine::Routine TickResetFailCount::Tick() {
    // The count feeds the free play-on's offer: it is kept until that has been had.
    if (_playOnCommonDataModel->HasPlayerGetFreePlayOn())
        _playOnCommonDataModel->SetGameFailCount(0);
    co_return;
}

void TickResetLevelFailCount::Construct(std::shared_ptr<CoreDataModel> coreDataModel) {
    _coreDataModel = std::move(coreDataModel);
}

engine::Routine TickResetLevelFailCount::Tick() {
    // Unlike the game fail count above, this one is cleared on every run, with no condition.
    _coreDataModel->SetLevelFailCount(0);
    co_return;
}

// ---- Crown and daily event -----------------------------------------------------------------

void TickIncreaseCrownStage::Construct(
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    std::shared_ptr<CrownDataModel> crownDataModel, std::shared_ptr<CrownManager> crownManager) {
    _levelEndDataCarrier = levelEndData.Get();
    _crownDataModel = std::move(crownDataModel);
    _crownManager = std::move(crownManager);
}

void TickIncreaseCrownStage::OnCrownStageChanged(int newStage) {
    // Unsubscribes on the first notice, so one attempt writes the new stage at most once.
    stageChanged_.Reset();
    _levelEndDataCarrier->Data->newCrownStage = newStage;
}

engine::Routine TickIncreaseCrownStage::Tick() {
    // Must be read before the attempt, which may change the stage.
    _levelEndDataCarrier->Data->previousCrownStage = _crownDataModel->GetStage();
    stageChanged_ = _crownManager->OnStageChanged().Subscribe(
        [this](int stage) { OnCrownStageChanged(stage); });
    _crownManager->TryIncreaseCrownStage();
    // No notice comes when the stage stays; never leave the handler behind.
    stageChanged_.Reset();
    co_return;
}

void TickDailyEventIncreaseStage::Constructor(
    di::Optional<IDailyEventGameplayData> dailyEventGameplayProvider) {
    _dailyEventGameplayProvider = dailyEventGameplayProvider.Get();
}

engine::Routine TickDailyEventIncreaseStage::Tick() {
    // Has to run before TickDailyEventSaveData, which saves the temporary progress this call
    // fills.
    if (_dailyEventGameplayProvider) _dailyEventGameplayProvider->SetDailyEventData();
    co_return;
}

engine::Routine TickDailyEventSaveData::Tick() {
    if (auto* controller = _dailyEventManager->Controller()) {
        // The merge comes first: saving before it would write out progress that still lacks this
        // level's items. Without a controller nothing is saved.
        controller->SaveTempProgress();
        controller->SaveData();
    }
    co_return;
}

}  // namespace pev
