/*
 * Applies the battle pass rules to a saved model: whether a pass is running, how far the keys
 * reach, which rewards are due and which popup the map shows. Rewards are judged by TempKeyCount;
 * KeyCount trails it until SynchronizeKeyCount, and the gap is the progress still to be shown.
 * Most answers are worked out afresh from model, steps and clock, but _maxKeyCount and the chest
 * sprites are cached and recalculated when the remote definition arrives. GetSequencePopup only
 * picks a popup, and CommitSequencePopup makes the change that goes with it.
 */
#include "live_events/battle_pass/controller/battle_pass_controller.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "live_events/battle_pass/controller/battle_pass_popup_names.h"
#include "platform/base/composite_format.h"
#include "platform/base/date_time.h"
#include "platform/engine/debug.h"

namespace pev {

BattlePassController::BattlePassController(
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
    std::shared_ptr<PlayerDataSynchronizer> playerDataSynchronizer,
    std::shared_ptr<BattlePassInitializer> battlePassInitializer,
    std::shared_ptr<BattlePassConfig> battlePassConfig,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    std::shared_ptr<IAPController<PlayerData>> iapController,
    std::shared_ptr<BattlePassDataModel> battlePassDataModel,
    std::shared_ptr<TutorialDataModel> tutorialDataModel)
    : _playerData(std::move(playerData)),
      _uiPlayerData(std::move(uiPlayerData).Get()),
      _playerDataSynchronizer(std::move(playerDataSynchronizer)),
      _battlePassInitializer(std::move(battlePassInitializer)),
      _battlePassConfig(std::move(battlePassConfig)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _iapController(std::move(iapController)),
      _battlePassDataModel(std::move(battlePassDataModel)),
      _tutorialDataModel(std::move(tutorialDataModel)) {
    _battlePassData = _battlePassInitializer->CurrentData();
    // An empty definition stands in until a real one arrives, so the rest of the class can use
    // _battlePassData without null checks.
    if (!_battlePassData) _battlePassData = std::make_shared<const ::pev::BattlePassData>();
    if (!_battlePassInitializer->IsInitialized()) {
        initialized_ = _battlePassInitializer->OnInitialized([this] {
            // One use is enough: the subscription is dropped as soon as the definition is there.
            initialized_.Reset();
            TakeBattlePassData();
        });
    }
    _popupEventProvider = std::make_unique<::pev::BattlePassPopupEventProvider>(*this);
    if (_iapController) {
        purchaseSucceeded_ = _iapController->OnPurchaseSucceededAction().Subscribe(
            [this](const IAPControllerBase::ProductPtr& product, double price,
                   const std::string& currencyCode) {
                PurchaseSuccessActions(product, price, currencyCode);
            });
        purchaseRestored_ = _iapController->OnPurchaseRestoredAction().Subscribe(
            [this](const ConsumableData& data, const std::string& productId, bool autoRestore) {
                RestoreSuccessActions(data, productId, autoRestore);
            });
    }
    // Both calculations read the definition and have to run after it is set; TakeBattlePassData
    // repeats them for the remote one.
    CalculateChestRowIndexes();
    CalculateMaxKeyCount();
    CheckEventIsFinishedOrMustBePassive();
}

// Dispose may already have run by then; resetting the subscriptions a second time does no harm.
// They must go because their callbacks capture this.
BattlePassController::~BattlePassController() {
    Dispose();
}

void BattlePassController::Dispose() {
    purchaseSucceeded_.Reset();
    purchaseRestored_.Reset();
    initialized_.Reset();
}

// The remote definition replaces the local one: everything derived from the steps follows.
void BattlePassController::TakeBattlePassData() {
    if (auto data = _battlePassInitializer->CurrentData()) _battlePassData = std::move(data);
    CalculateChestRowIndexes();
    CalculateMaxKeyCount();
}

void BattlePassController::CalculateChestRowIndexes() {
    _chestSpritesDict.clear();
    const auto& sprites = _battlePassConfig->ChestSprites;
    int chestRows = 0;
    for (int i = 0; i < LadderSize(); ++i) {
        // A row counts as a chest row when its paid reward holds at least two items.
        if (Steps()[static_cast<std::size_t>(i)].PaidReward.ConsumableItems.size() < 2) continue;
        ++chestRows;
        if (sprites.empty()) {
            // The flag keeps this to one warning, however many chest rows there are and even when
            // the rows are calculated again.
            if (!_noChestSpritesLogged) engine::Debug::LogWarning(Format(kNoChestSprites, i));
            _noChestSpritesLogged = true;
            continue;
        }
        // The index is capped at the last sprite, so chest rows beyond the list share it.
        const auto index =
            std::min<std::size_t>(static_cast<std::size_t>(chestRows), sprites.size() - 1);
        _chestSpritesDict[i] = sprites[index];
    }
}

void BattlePassController::CalculateMaxKeyCount() {
    // The pass is complete at the keys for the whole ladder plus those for the whole bonus bank.
    _maxKeyCount = TotalStepKeyCount() + GetBonusBankKeyCount();
}

// ---- Clock and state ----

std::int64_t BattlePassController::SeasonEndUnixSeconds(std::int64_t playerStartingDate) {
    // A season ends on the first day of the month after the start, whatever the day it began. A
    // start on 20 March ends on 1 April; 31 January moves to the last day of February and so ends
    // on 1 February; a December start rolls into the next year.
    const DateTime next = DateTime::FromUnixSeconds(playerStartingDate).AddMonths(1);
    return DateTime(next.Year(), next.Month(), 1, kSeasonEndHourUtc, 0, 0, DateTimeKind::Utc)
        .ToUnixSeconds();
}

// Gives the seconds left and never goes below 0. A start date of 0, meaning no pass yet, lies in
// January 1970 and so also gives 0.
std::int64_t BattlePassController::RemainingTime() const {
    std::int64_t end = 0;
    try {
        end = SeasonEndUnixSeconds(_battlePassDataModel->PlayerStartingDate());
    } catch (const std::exception& e) {
        // A start date no calendar holds: the pass cannot be running.
        LogBadStartDate(e);
        return 0;
    }
    return std::max<std::int64_t>(0, end - _dateTimeNowProvider->UtcNowTimestamp());
}

void BattlePassController::LogBadStartDate(const std::exception& e) const {
    // RemainingTime is asked again and again, so a bad date is logged once instead of at each
    // call.
    if (_badStartDateLogged) return;
    _badStartDateLogged = true;
    engine::Debug::LogError(Format(kBadStartDate, _battlePassDataModel->PlayerStartingDate()));
    engine::Debug::LogException(e);
}

// Time left is not enough: _passiveMode keeps the pass off until StartBattlePass clears it.
bool BattlePassController::IsBattlePassActive() const {
    return RemainingTime() >= 1 && !_passiveMode;
}

bool BattlePassController::IsBattlePassFinished() const {
    // The date check tells a pass that ran out from one that was never started, as both have no
    // time left. A start date that cannot be converted also counts as finished, which lets the
    // player go on to a new pass.
    return RemainingTime() == 0 && _battlePassDataModel->PlayerStartingDate() != 0;
}

bool BattlePassController::IsBattlePassCompleted() const {
    return _battlePassDataModel->TempKeyCount() >= _maxKeyCount;
}

bool BattlePassController::IsBattlePassStepsCompleted() const {
    // Without the size check an empty ladder would count as completed, since step 0 equals size 0.
    return LadderSize() > 0 && GetCurrentStepTemp() == LadderSize();
}

// Only ever switches passive mode on; StartBattlePass is what switches it off.
void BattlePassController::CheckEventIsFinishedOrMustBePassive() {
    if (_battlePassDataModel->PlayerStartingDate() == 0 ||
        _battlePassDataModel->SeeFinishedPopup() || RemainingTime() == 0)
        _passiveMode = true;
}

// ---- Key arithmetic ----

std::int32_t BattlePassController::KeysThrough(int index) const {
    // Sums the keys of the steps up to and including index. An index of -1 gives 0, and one past
    // the ladder gives the ladder's total.
    std::int32_t sum = 0;
    for (int i = 0; i <= index && i < LadderSize(); ++i)
        sum += Steps()[static_cast<std::size_t>(i)].KeyCount;
    return sum;
}

std::int32_t BattlePassController::TotalStepKeyCount() const {
    return KeysThrough(LadderSize() - 1);
}

// Returns the index of the step being worked on, which is also the number of steps completed. With
// steps of 1, 5 and 10 keys, 6 keys give 2: the sums 1 and 6 are not above 6, but 16 is. A count
// that exactly meets a sum completes that step, and a finished ladder returns LadderSize.
int BattlePassController::GetCurrentStep(std::int32_t keyCount) const {
    std::int32_t sum = 0;
    for (int i = 0; i < LadderSize(); ++i) {
        sum += Steps()[static_cast<std::size_t>(i)].KeyCount;
        if (sum > keyCount) return i;
    }
    return LadderSize();
}

int BattlePassController::GetCurrentStep() const {
    return GetCurrentStep(_battlePassDataModel->KeyCount());
}

int BattlePassController::GetCurrentStepTemp() const {
    return GetCurrentStep(_battlePassDataModel->TempKeyCount());
}

// Takes off the keys spent on earlier steps: with steps of 1, 5 and 10 keys, 9 keys at step 2
// leave 9 - 6 = 3. For step LadderSize the result is the surplus beyond the ladder.
std::int32_t BattlePassController::GetStepProgress(int step, std::int32_t keyCount) const {
    if (step < 1) return keyCount;
    const std::int32_t progress = keyCount - KeysThrough(step - 1);
    const int last = LadderSize() - 1;
    // The last step is held within its own key count, so surplus keys, which belong to the bank,
    // do not overfill it.
    if (step == last)
        return std::clamp<std::int32_t>(progress, 0,
                                        Steps()[static_cast<std::size_t>(last)].KeyCount);
    return progress;
}

std::int32_t BattlePassController::GetCurrentStepProgress() const {
    return GetStepProgress(GetCurrentStep(), _battlePassDataModel->KeyCount());
}

std::int32_t BattlePassController::GetCurrentTempStepProgress() const {
    return GetStepProgress(GetCurrentStepTemp(), _battlePassDataModel->TempKeyCount());
}

int BattlePassController::GetPlayerStepProgress() const {
    // Steps earned but not yet shown; it returns to 0 after SynchronizeKeyCount.
    return GetCurrentStepTemp() - GetCurrentStep();
}

const BattlePassStep* BattlePassController::GetStepData(int index) const {
    if (index < 0 || index >= LadderSize()) return nullptr;
    return &Steps()[static_cast<std::size_t>(index)];
}

const BattlePassStep* BattlePassController::GetCurrentStepData() const {
    return GetStepData(GetCurrentStep());
}

const BattlePassStep* BattlePassController::GetCurrentTempStepData() const {
    return GetStepData(GetCurrentStepTemp());
}

// Returns the filled part and the full length of the bar. Once TempKeyCount has completed the
// ladder, the bar switches to the current bank step.
std::pair<std::int32_t, std::int32_t> BattlePassController::GetProgressBarValues(
    std::int32_t keyCount) const {
    if (IsBattlePassStepsCompleted()) {
        // At exactly _maxKeyCount the remainder within a bank step is 0 and the bar would look
        // empty, so a full one is returned.
        if (IsBattlePassCompleted()) return {kKeysPerBankStep, kKeysPerBankStep};
        return {GetCurrentTempBankProgress().second, kKeysPerBankStep};
    }
    const int step = GetCurrentStep(keyCount);
    // Past the ladder the last step's data is used; an empty ladder gives index -1, hence no data
    // and an empty bar.
    const BattlePassStep* data = GetStepData(std::min(step, LadderSize() - 1));
    if (!data) return {0, 0};
    return {GetStepProgress(step, keyCount), data->KeyCount};
}

// Returns the full bank steps and the keys left over in the next one. If kKeysPerBankStep were 10,
// 23 keys beyond the ladder would give 2 and 3. Below the ladder's total both are 0.
std::pair<std::int32_t, std::int32_t> BattlePassController::GetBankProgress(
    std::int32_t keyCount) const {
    const std::int32_t bankKeys = std::max(0, keyCount - TotalStepKeyCount());
    return {bankKeys / kKeysPerBankStep, bankKeys % kKeysPerBankStep};
}

std::pair<std::int32_t, std::int32_t> BattlePassController::GetCurrentBankProgress() const {
    return GetBankProgress(_battlePassDataModel->KeyCount());
}

std::pair<std::int32_t, std::int32_t> BattlePassController::GetCurrentTempBankProgress() const {
    return GetBankProgress(_battlePassDataModel->TempKeyCount());
}

std::int32_t BattlePassController::GetPlayerBankStepProgress() const {
    return GetCurrentTempBankProgress().first - GetCurrentBankProgress().first;
}

std::int32_t BattlePassController::GetBonusBankTarget() const {
    return _battlePassData->BonusBank;
}

std::int32_t BattlePassController::GetBankStepRewardCoinCount() const {
    return _battlePassData->BonusBank / kBankSteps;
}

std::int32_t BattlePassController::GetBonusBankKeyCount() const {
    const std::int32_t coinsPerStep = GetBankStepRewardCoinCount();
    // The integer division gives 0 coins a step when BonusBank is smaller than kBankSteps; the
    // check avoids dividing by it, and the bank then needs no keys.
    if (coinsPerStep <= 0) return 0;
    return _battlePassData->BonusBank / coinsPerStep * kKeysPerBankStep;
}

void BattlePassController::SynchronizeKeyCount() {
    // Closes the gap between shown and earned keys. The step differences drop to 0, and
    // GetSequencePopup no longer picks the reminder, which needs that gap.
    _battlePassDataModel->SetKeyCount(_battlePassDataModel->TempKeyCount());
}

// ---- Rewards ----

const ConsumableData& BattlePassController::GetStepReward(int step, bool paidReward) const {
    // An index outside the ladder is logged and thrown as out_of_range, which GiveReward turns
    // into false. The returned reference points into the step list, so do not keep it across a
    // change of definition.
    const BattlePassStep* data = GetStepData(step);
    if (!data) {
        const std::string message = Format(kStepNotFound, step, paidReward ? "True" : "False");
        engine::Debug::LogError(message);
        const std::out_of_range error(message);
        engine::Debug::LogException(error);
        throw error;
    }
    return paidReward ? data->PaidReward : data->FreeReward;
}

// Shared by step and bank rewards. The event goes out only after the transaction has succeeded; on
// false the caller must leave the reward unclaimed.
bool BattlePassController::Commit(const ConsumableData& changeSet, const char* rewardType,
                                  std::int64_t rewardStep) {
    if (!Transaction<ConsumableData>(_playerData->ConsumableData()).AddThenCommit(changeSet)) {
        engine::Debug::LogError(kTransactionFailed);
        return false;
    }
    const EventListsData lists(EventListsData::StringList{{"RewardType", rewardType}},
                               EventListsData::LongList{{"RewardStep", rewardStep}},
                               EventListsData::DoubleList{});
    onBattlePassGiveReward_.Invoke(kRewardSource, changeSet, lists);
    engine::Debug::Log(kTransactionSuccessful);
    return true;
}

// Checks that the step exists and that its reward is still unclaimed, but not that the step was
// reached or the pass is owned; the caller answers for those. The claim is marked after the
// commit, so a failed transaction leaves the reward available.
bool BattlePassController::GiveReward(int step, bool paidReward, bool updateUI) {
    const ConsumableData* changeSet = nullptr;
    try {
        changeSet = &GetStepReward(step, paidReward);
    } catch (const std::out_of_range&) {
        return false;
    }
    const ClaimedStep* claimed = _battlePassDataModel->ClaimedAt(step);
    if (!claimed) {
        engine::Debug::LogError(Format(kNoClaimEntry, step));
        return false;
    }
    if (paidReward ? claimed->Item2 : claimed->Item1) {
        engine::Debug::LogWarning(Format(kAlreadyClaimed, paidReward ? "Paid" : "Free", step));
        return false;
    }
    if (!Commit(*changeSet, paidReward ? "Paid" : "Free", step)) return false;
    if (updateUI && _uiPlayerData) _uiPlayerData->ConsumableData().Add(*changeSet);
    // The entry is read again because listeners to the reward event ran inside Commit and may have
    // changed the list. Copying it whole keeps the other track's flag.
    ClaimedStep entry = *_battlePassDataModel->ClaimedAt(step);
    (paidReward ? entry.Item2 : entry.Item1) = true;
    _battlePassDataModel->SetClaimed(step, entry);
    return true;
}

// Guards only against a second claim; whether the bank is due is for the caller to ask through
// IsBonusBankDue.
bool BattlePassController::GiveBonusBankReward() {
    if (_battlePassDataModel->BonusBankClaimed()) {
        engine::Debug::LogWarning(kBankAlreadyClaimed);
        return false;
    }
    if (!Commit(GetBonusBankReward(), "Paid", kBonusBankRewardStep)) return false;
    _battlePassDataModel->SetBonusBankClaimed(true);
    return true;
}

bool BattlePassController::IsBonusBankDue() const {
    return _battlePassDataModel->IsOwned() && !_battlePassDataModel->BonusBankClaimed() &&
           _battlePassDataModel->TempKeyCount() >= _maxKeyCount;
}

// Visits (step, paid) of every reached reward not yet claimed, in step order, free first.
template <class F>
void BattlePassController::ForEachUnclaimed(F&& visit) const {
    // GetCurrentStepTemp is also the number of completed steps, so the steps below it are the
    // reached ones; with 3, steps 0, 1 and 2 are visited.
    const int reached = std::min(GetCurrentStepTemp(), LadderSize());
    const bool owned = _battlePassDataModel->IsOwned();
    for (int i = 0; i < reached; ++i) {
        const ClaimedStep* claimed = _battlePassDataModel->ClaimedAt(i);
        // A step without a claim entry is passed over, in line with GiveReward, which refuses it.
        if (!claimed) continue;
        if (!claimed->Item1) visit(i, false);
        if (owned && !claimed->Item2) visit(i, true);
    }
}

int BattlePassController::UnclaimedRewardCount() const {
    int count = 0;
    ForEachUnclaimed([&count](int, bool) { ++count; });
    if (IsBonusBankDue()) ++count;
    return count;
}

bool BattlePassController::GiveUnclaimedRewards() {
    // Collected first and granted afterwards, because GiveReward writes to the claimed list that
    // ForEachUnclaimed is still reading.
    std::vector<std::pair<int, bool>> rewards;
    ForEachUnclaimed([&rewards](int step, bool paid) { rewards.emplace_back(step, paid); });
    const bool bankDue = IsBonusBankDue();
    bool allGranted = true;
    // GiveReward stands to the left of &&, so the remaining rewards are still tried after one has
    // failed.
    for (const auto& [step, paid] : rewards)
        allGranted = GiveReward(step, paid, false) && allGranted;
    if (bankDue) GiveBonusBankReward();
    return allGranted;
}

// Adds up what GiveUnclaimedRewards would grant, without changing anything. The visited steps lie
// inside the ladder, so GetStepReward does not throw here.
ConsumableData BattlePassController::GetUnclaimedRewards() const {
    ConsumableData sum;
    ForEachUnclaimed([&](int step, bool paid) { sum.Add(GetStepReward(step, paid)); });
    if (IsBonusBankDue()) sum.Add(GetBonusBankReward());
    return sum;
}

ConsumableData BattlePassController::GetBonusBankReward() const {
    return ConsumableData{
        {ConsumableNames::VirtualCurrency, _battlePassData->BonusBank, ConsumableItem::kNoCap}};
}

// Both tracks and the bank are included regardless of ownership, progress or claims.
ConsumableData BattlePassController::GetAllRewards() const {
    ConsumableData sum;
    for (const auto& step : Steps()) {
        sum.Add(step.FreeReward);
        sum.Add(step.PaidReward);
    }
    sum.Add(GetBonusBankReward());
    return sum;
}

// ---- Flow ----

void BattlePassController::StartBattlePass() {
    auto& model = *_battlePassDataModel;
    // Leftovers of the previous pass are granted before the reset below wipes the ownership and
    // claims they are worked out from.
    if (model.PlayerStartingDate() != 0 && UnclaimedRewardCount() > 0) {
        GiveUnclaimedRewards();
        // GiveUnclaimedRewards leaves the UI copy alone, so it is brought into line in one go.
        if (_uiPlayerData) _playerDataSynchronizer->Synchronize(*_uiPlayerData, *_playerData);
    }
    _passiveMode = false;
    // -1 matches no step, so the new pass can show its reminders again.
    _remindedStep = -1;
    model.SetPlayerStartingDate(_dateTimeNowProvider->UtcNowTimestamp());
    model.SetSeeFinishedPopup(false);
    model.SetIsOwned(false);
    model.SetClaimedList(std::make_shared<std::vector<ClaimedStep>>(BattlePassStepCount));
    // Both counts start at 1, not 0, and are equal, so a new pass has no progress waiting to be
    // shown.
    model.SetKeyCount(1);
    model.SetTempKeyCount(1);
    model.SetBonusBankClaimed(false);
    // Raised last, so that listeners find the model fully reset.
    onBattlePassStart_.Invoke();
}

void BattlePassController::FinishedActions() {
    // The end of a pass is handled once: a later press on an ended pass does not lower the
    // lives' cap (and refill them) again.
    if (!_battlePassDataModel->SeeFinishedPopup()) {
        // Set before the event, so that a listener that comes back here does not raise it again.
        _battlePassDataModel->SetSeeFinishedPopup(true);
        onBattlePassFinish_.Invoke();
    }
    // With the flag set, this puts the pass in passive mode, which GetSequencePopup needs before
    // it offers a new one.
    CheckEventIsFinishedOrMustBePassive();
}

// Picks the popup due on the map, or none, and changes nothing, so it can be asked repeatedly. The
// cases exclude each other: the bank needs an owned running pass, the reminder one not owned, the
// finish an ended pass not yet acknowledged, and the start a passive one that was acknowledged or
// never begun.
std::optional<std::string> BattlePassController::GetSequencePopup() const {
    if (!_tutorialDataModel->HasShownGivenTutorial(kTutorialName)) return std::nullopt;
    const auto& model = *_battlePassDataModel;
    const bool running = RemainingTime() >= 1 && !_passiveMode;
    std::optional<std::string> popup;
    if (running && IsBonusBankDue()) popup = BattlePassPopupNames::BonusBankClaimScreen;
    if (running && !model.IsOwned()) {
        const int earned = GetCurrentStepTemp();
        const auto& checkPoints = _battlePassConfig->ReminderPopupCheckPoints;
        // The reminder needs a listed check point, progress not yet shown, and a step it was not
        // already given for.
        if (std::find(checkPoints.begin(), checkPoints.end(), earned) != checkPoints.end() &&
            GetCurrentStep() != earned && earned != _remindedStep)
            popup = BattlePassPopupNames::ReminderPopup;
    }
    if (IsBattlePassFinished() && !model.SeeFinishedPopup()) {
        // Unclaimed rewards come first. Failing that, a player without the premium track who
        // completed at least two steps gets the reminder variant, and the rest get the plain one.
        if (UnclaimedRewardCount() >= 1)
            popup = BattlePassPopupNames::FinishedUnclaimedRewardsPopup;
        else if (!model.IsOwned() && GetCurrentStepTemp() >= 2)
            popup = BattlePassPopupNames::FinishedReminderPopup;
        else
            popup = BattlePassPopupNames::FinishedPopup;
    }
    if (_passiveMode && (model.SeeFinishedPopup() || model.PlayerStartingDate() == 0)) {
        // No new pass is offered in the calendar month in which the last one started.
        if (!IsInStartMonth()) popup = BattlePassPopupNames::StartPopup;
    }
    return popup;
}

bool BattlePassController::IsInStartMonth() const {
    const DateTime now = _dateTimeNowProvider->UtcNow();
    try {
        const DateTime start =
            DateTime::FromUnixSeconds(_battlePassDataModel->PlayerStartingDate());
        return now.Month() == start.Month() && now.Year() == start.Year();
    } catch (const std::exception& e) {
        LogBadStartDate(e);
        // A date that cannot be converted must not block the next pass, so it counts as another
        // month.
        return false;
    }
}

// Makes the change belonging to the popup about to open. Names without a branch, such as the bonus
// bank screen, need none.
void BattlePassController::CommitSequencePopup(const std::string& popupName) {
    if (popupName == BattlePassPopupNames::StartPopup) {
        StartBattlePass();
    } else if (popupName == BattlePassPopupNames::FinishedUnclaimedRewardsPopup ||
               popupName == BattlePassPopupNames::FinishedReminderPopup ||
               popupName == BattlePassPopupNames::FinishedPopup) {
        FinishedActions();
    } else if (popupName == BattlePassPopupNames::ReminderPopup) {
        // Remembers the step, so that the same check point does not bring the reminder up again.
        _remindedStep = GetCurrentStepTemp();
    }
}

// Unlike GetSequencePopup, this acts at once: pressing the button on an ended pass also finishes
// it.
std::string BattlePassController::GetMapButtonPopup() {
    if (IsBattlePassFinished()) {
        // The name is chosen before FinishedActions, whose listeners could change what is left
        // unclaimed.
        std::string popup = UnclaimedRewardCount() > 0
                                ? BattlePassPopupNames::FinishedUnclaimedRewardsPopup
                                : BattlePassPopupNames::FinishedPopup;
        FinishedActions();
        return popup;
    }
    StartEventSequence(kMapButtonSource);
    return BattlePassPopupNames::MainPopup;
}

void BattlePassController::StartEventSequence(const std::string& source) {
    _popupEventProvider->StartSequence(source);
}

std::string BattlePassController::PopupSource() const {
    return _popupEventProvider->GetSource();
}

void BattlePassController::SendOpenEvent() {
    _popupEventProvider->SendOpenEvent();
}

void BattlePassController::SendClickEvent() {
    _popupEventProvider->SendClickEvent();
}

void BattlePassController::SendPurchaseEvent() {
    _popupEventProvider->SendPurchaseEvent();
}

std::string BattlePassController::BattlePassProductId() const {
    return _battlePassData->BattlePassProductID.GetProductID();
}

// ---- Premium track ----

void BattlePassController::GrantPremium() {
    auto& model = *_battlePassDataModel;
    // StartBattlePass clears IsOwned for the next pass but leaves IsBpBuyer alone.
    model.SetIsOwned(true);
    model.SetIsBpBuyer(true);
    _battlePassPurchasedSession = true;
    // Step 0's premium reward comes with the purchase, once per pass.
    const ClaimedStep* first = model.ClaimedAt(0);
    // Checking the claim here spares the warning GiveReward would log for a repeat.
    if (first && !first->Item2) GiveReward(0, true, false);
    // Comes last, so listeners find the ownership and the step 0 reward already in place.
    onBattlePassPurchased_.Invoke();
}

void BattlePassController::PurchaseSuccessActions(const IAPControllerBase::ProductPtr& product,
                                                  double /*price*/,
                                                  const std::string& /*currencyCode*/) {
    // Exceptions are logged here and do not travel back into the IAP controller that raised the
    // event.
    try {
        const std::string id = product ? product->ProductID() : std::string();
        engine::Debug::Log(Format(kPurchaseCheck, id));
        // The event is not limited to the battle pass, so other product ids are ignored. An empty
        // id is refused outright, even if the configured one were empty too.
        if (id.empty() || id != BattlePassProductId()) return;
        engine::Debug::Log(Format(kPurchaseGive, id));
        GrantPremium();
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kPurchaseException, e.what())));
    }
}

void BattlePassController::RestoreSuccessActions(const ConsumableData& /*consumableData*/,
                                                 const std::string& productId,
                                                 bool /*autoRestore*/) {
    try {
        engine::Debug::Log(Format(kRestoreCheck, productId));
        if (productId.empty() || productId != BattlePassProductId()) return;
        // A restore can report a pass that is already owned; stopping here keeps GrantPremium from
        // raising the purchase event again.
        if (_battlePassDataModel->IsOwned()) {
            engine::Debug::Log(Format(kRestoreOwned, productId));
            return;
        }
        engine::Debug::Log(Format(kRestoreGive, productId));
        GrantPremium();
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kRestoreException, e.what())));
    }
}

}  // namespace pev
