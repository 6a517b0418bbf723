/*
 * Runs a weekly coin bank made of steps: collected coins fill the current step, and a payout adds
 * them to the player's data and moves to the next step. The model keeps two counts, the temp
 * progress for coins collected and the progress for coins already shown; SynchronizeProgress
 * levels them. SequenceActions compares the two to decide on the popup, or starts a new week when
 * the old one is over. Purchases and restores both end in PayDelivery. Popup analytics need a
 * sequence started before anything is sent.
 */
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "purchases/products/iap_product.h"

namespace pev {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kBankEndHour = 8;

// C++ division rounds towards zero: -1 / 86400 gives 0, while the day before 1970 has to be -1.
// The correction applies only when there is a remainder and the signs differ.
std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
    std::int64_t q = value / by;
    if ((value % by != 0) && ((value < 0) != (by < 0))) --q;
    return q;
}

// Stands in for a lookup in data without steps.
const PiggyBankStep& NoPiggyStep() {
    // Static, so the reference handed out stays valid after the call.
    static const PiggyBankStep step;
    return step;
}

}  // namespace

// ---- Popup analytics -----------------------------------------------------------------------

PiggyBankPopupEventProvider::AnalyticSequence::AnalyticSequence(
    std::string source, const PiggyBankController& controller, const PiggyBankDataModel& model,
    const BattlePassPopupEvent& onPopupOpen, const BattlePassPopupEvent& onPopupClick,
    const BattlePassPopupEvent& onPurchase)
    : _source(std::move(source)),
      _controller(&controller),
      _model(&model),
      _onPopupOpen(&onPopupOpen),
      _onPopupClick(&onPopupClick),
      _onPurchase(&onPurchase),
      _openMark(onPopupOpen.Mark()),
      _clickMark(onPopupClick.Mark()),
      _purchaseMark(onPurchase.Mark()) {}

// Product and step are read when the event is sent, not when the sequence starts, so an event sent
// after the bank has moved on carries the new step.
EventListsData PiggyBankPopupEventProvider::AnalyticSequence::BuildEventLists(bool purchase) const {
    EventListsData::StringList strings{
        {"type", "inapp"},
        {"item_id", _controller->GetCurrentStepData().PiggyBankStepProductID.GetProductID()},
        {"popup_source", _source}};
    if (purchase) strings.emplace_back("FeatureType", "default");
    return EventListsData(std::move(strings),
                          EventListsData::LongList{{"step", _model->CurrentStep()}}, std::nullopt);
}

void PiggyBankPopupEventProvider::AnalyticSequence::Send(const BattlePassPopupEvent& event,
                                                         std::uint64_t mark, bool purchase) const {
    // Nobody listened when the sequence started: nothing to build.
    if (mark == 0) return;
    // Uses the mark taken when the sequence was built, not the event's present one.
    event.InvokeUpTo(mark, BuildEventLists(purchase));
}

PiggyBankPopupEventProvider::PiggyBankPopupEventProvider(const PiggyBankController& controller,
                                                         const PiggyBankDataModel& model)
    : _controller(controller), _model(model) {}

void PiggyBankPopupEventProvider::StartSequence(const std::string& source) {
    // Clearing first keeps at most one sequence on the stack, so back() is the running one.
    ReleaseSequence();
    engine::Debug::Log(std::string(kPushLog) + source);
    _sequenceStack.emplace_back(source, _controller, _model, onPopupOpen_, onPopupClick_,
                                onPurchase_);
}

void PiggyBankPopupEventProvider::ReleaseSequence() {
    if (_sequenceStack.empty()) return;
    engine::Debug::Log(kClearLog);
    _sequenceStack.clear();
}

std::string PiggyBankPopupEventProvider::GetSource() const {
    return _sequenceStack.empty() ? std::string() : _sequenceStack.back().Source();
}

// Each send works on a copy: a handler may start a new sequence, which replaces this one.
void PiggyBankPopupEventProvider::SendOpenEvent() {
    if (!_sequenceStack.empty()) AnalyticSequence(_sequenceStack.back()).SendOpenEvent();
}

void PiggyBankPopupEventProvider::SendClickEvent() {
    if (!_sequenceStack.empty()) AnalyticSequence(_sequenceStack.back()).SendClickEvent();
}

void PiggyBankPopupEventProvider::SendPurchaseEvent() {
    if (_sequenceStack.empty()) return;
    AnalyticSequence(_sequenceStack.back()).SendPurchaseEvent();
    // A purchase ends the sequence: further sends do nothing until StartSequence is called again.
    ReleaseSequence();
}

// ---- Controller ----------------------------------------------------------------------------

PiggyBankController::PiggyBankController(std::shared_ptr<PlayerData> playerData,
                                         std::shared_ptr<PiggyBankInitializer> piggyBankInitializer,
                                         std::shared_ptr<PiggyBankConfig> piggyBankConfig,
                                         std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
                                         std::shared_ptr<IAPController<PlayerData>> iapController,
                                         std::shared_ptr<PiggyBankDataModel> piggyBankDataModel,
                                         std::shared_ptr<CoreDataModel> coreDataModel,
                                         std::shared_ptr<TutorialDataModel> tutorialDataModel)
    : _playerData(std::move(playerData)),
      _piggyBankInitializer(std::move(piggyBankInitializer)),
      _piggyBankConfig(std::move(piggyBankConfig)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _iapController(std::move(iapController)),
      _piggyBankDataModel(std::move(piggyBankDataModel)),
      _coreDataModel(std::move(coreDataModel)),
      _tutorialDataModel(std::move(tutorialDataModel)) {
    if (_piggyBankInitializer) _piggyBankData = _piggyBankInitializer->CurrentData();
    // Empty data takes the place of missing data, so the other methods can use the pointer without
    // a test. They still have to allow for an empty step list.
    if (!_piggyBankData) _piggyBankData = std::make_shared<PiggyBankData>();
    if (_piggyBankData->PiggyBankSteps.empty() || _piggyBankData->StepCount < 1)
        engine::Debug::LogError(kNoData);
    // Has to be settled before the next statement, which gives the provider a reference to the
    // model.
    if (!_piggyBankDataModel) _piggyBankDataModel = std::make_shared<PiggyBankDataModel>();
    // The controller is still being built here; the provider only stores the reference and does
    // not call it yet.
    _piggyBankPopupEventProvider =
        std::make_unique<PiggyBankPopupEventProvider>(*this, *_piggyBankDataModel);
    if (_iapController) {
        purchased_ = _iapController->OnPurchaseSucceededAction().Subscribe(
            [this](const IAPControllerBase::ProductPtr& product, double price,
                   const std::string& currency) {
                PurchaseSuccessActions(product, price, currency);
            });
        restored_ = _iapController->OnPurchaseRestoredAction().Subscribe(
            [this](const ConsumableData& package, const std::string& id, bool autoRestore) {
                RestoreSuccessActions(package, id, autoRestore);
            });
    }
    // Can only switch the bank to passive. A new week is started later, by SequenceActions.
    CheckEventIsFinishedOrMustBePassive();
}

PiggyBankController::~PiggyBankController() {
    Dispose();
}

// Both handlers capture this controller, so they must be dropped before it goes. A second call, as
// from the destructor, finds nothing left to drop.
void PiggyBankController::Dispose() {
    purchased_.Reset();
    restored_.Reset();
}

// Finds the first Monday 08:00 UTC after the start. A start on Monday at 07:59 ends one minute
// later; a start on Monday at 08:00 runs a full week.
std::int64_t PiggyBankController::EndOfBank(std::int64_t startUnixSeconds) {
    const std::int64_t day = FloorDiv(startUnixSeconds, kSecondsPerDay);
    // The day was rounded down, so the rest is 0 to 86399 seconds and the hour 0 to 23, even for
    // negative times.
    const std::int64_t hour = (startUnixSeconds - day * kSecondsPerDay) / 3600;
    // 1970-01-01 was a Thursday (4, Sunday being 0).
    const std::int64_t dayOfWeek = ((day + 4) % 7 + 7) % 7;
    // Sunday (0) gives 1 day, Monday (1) gives 0 and Wednesday (3) gives 5.
    std::int64_t daysToMonday = (8 - dayOfWeek) % 7;
    if (daysToMonday == 0 && hour >= kBankEndHour) daysToMonday = 7;
    return (day + daysToMonday) * kSecondsPerDay + kBankEndHour * 3600;
}

// Names one step of one week, such as 1700000000|3. PayDelivery compares it with the key stored in
// a sale, and a new week or a new step makes an older key stop matching.
std::string PiggyBankController::SaleKey() const {
    return std::to_string(_piggyBankDataModel->PlayerStartingDate()) + "|" +
           std::to_string(_piggyBankDataModel->CurrentStep());
}

// The payout is what has been collected, which may be less than the step's limit.
ConsumableData PiggyBankController::CollectedCoins() const {
    return ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency,
                                         _piggyBankDataModel->CurrentStepTempProgress(), -1)};
}

// Never negative: an ended bank gives 0. A start date of 0 counts as a start in January 1970, so
// with a real clock a bank that was never started gives 0 as well.
std::int64_t PiggyBankController::RemainingTime() const {
    const std::int64_t end = EndOfBank(_piggyBankDataModel->PlayerStartingDate());
    const std::int64_t now = _dateTimeNowProvider ? _dateTimeNowProvider->UtcNowTimestamp() : 0;
    return std::max<std::int64_t>(0, end - now);
}

// GiveReward moves one step past the last, so a bank of 5 steps is completed at step 6.
bool PiggyBankController::IsPiggyBankCompleted() const {
    return _piggyBankDataModel->CurrentStep() == StepCount() + 1;
}

// The date test tells an ended week from a bank that was never started, as both have no time left.
bool PiggyBankController::IsPiggyBankFinished() const {
    return RemainingTime() == 0 && _piggyBankDataModel->PlayerStartingDate() != 0;
}

// Equality is enough because GetProgressAsPossible stops the count exactly at the limit.
bool PiggyBankController::IsCurrentStepCompleted() const {
    return _piggyBankDataModel->CurrentStepTempProgress() == GetCurrentStepData().Last();
}

// Looks at the shown coins, so it turns true only after SynchronizeProgress, not when the coins
// are collected.
bool PiggyBankController::CheckPointPassed() const {
    return _piggyBankDataModel->CurrentStepProgress() >= GetCurrentStepData().First();
}

const PiggyBankStep& PiggyBankController::GetCurrentStepData() const {
    return GetStepData(_piggyBankDataModel->CurrentStep());
}

// Steps count from 1. A step outside the list is logged and answered with the nearest one, so
// callers always get a usable reference: in a list of 5, step 0 gives step 1 and step 6, a
// completed bank, gives step 5.
const PiggyBankStep& PiggyBankController::GetStepData(std::int32_t step) const {
    const auto& steps = _piggyBankData->PiggyBankSteps;
    if (steps.empty()) return NoPiggyStep();
    const auto count = static_cast<std::int32_t>(steps.size());
    if (step >= 1 && step <= count) return steps[static_cast<std::size_t>(step - 1)];
    // Never thrown; it only supplies the text for the log.
    const std::out_of_range inner("index " + std::to_string(step - 1) + " of " +
                                  std::to_string(count));
    engine::Debug::LogException(std::runtime_error(
        Format(kInvalidIndex, _piggyBankDataModel->CurrentStep()) + " (" + inner.what() + ")"));
    // The upper end also respects StepCount: with 7 entries and a StepCount of 5, step 8 gives
    // step 5.
    const std::int32_t nearest = step < 1 ? 1 : std::min(count, std::max(1, StepCount()));
    return steps[static_cast<std::size_t>(nearest - 1)];
}

// Pairs the coins already shown with the step's checkpoints; the temp variant pairs the collected
// ones, so a bar can run from one to the other.
PiggyBankController::ProgressPair PiggyBankController::GetStepProgress() const {
    return {_piggyBankDataModel->CurrentStepProgress(), GetCurrentStepData().CheckPoints};
}

PiggyBankController::ProgressPair PiggyBankController::GetStepTempProgress() const {
    return {_piggyBankDataModel->CurrentStepTempProgress(), GetCurrentStepData().CheckPoints};
}

// Here the second value is the step's upper limit, in place of the checkpoint list.
PiggyBankController::ValuesPair PiggyBankController::GetProgressBarValuesWithLimit() const {
    return {_piggyBankDataModel->CurrentStepProgress(), GetCurrentStepData().Last()};
}

PiggyBankController::ValuesPair PiggyBankController::GetProgressBarTempValuesWithLimit() const {
    return {_piggyBankDataModel->CurrentStepTempProgress(), GetCurrentStepData().Last()};
}

std::int32_t PiggyBankController::GetCurrentPiggyObjectListIndex(std::int32_t step) const {
    // Position goes before payment: with 5 steps, steps 3 and 5 give 2 whether paid or free, and
    // only the others are told apart by PaidStep.
    if (step == StepCount() || step == StepCount() - 2) return 2;
    return GetStepData(step).PaidStep ? 1 : 0;
}

const engine::ObjectTemplate* PiggyBankController::GetBreakParticle(std::int32_t step) const {
    return _piggyBankConfig ? _piggyBankConfig->ParticleFor(GetCurrentPiggyObjectListIndex(step))
                            : nullptr;
}

void PiggyBankController::CheckEventIsFinishedOrMustBePassive() {
    // Sets the flag but never clears it; StartPiggyBank does that. The empty list is tested too,
    // as such a bank has nothing to fill.
    if (_piggyBankDataModel->PlayerStartingDate() == 0 || RemainingTime() == 0 ||
        IsPiggyBankCompleted() || _piggyBankData->PiggyBankSteps.empty())
        _passiveMode = true;
}

void PiggyBankController::StartPiggyBank() {
    // Refused before the model is touched, so a bank without steps keeps its old state and stays
    // passive.
    if (_piggyBankData->PiggyBankSteps.empty() || StepCount() < 1) {
        engine::Debug::LogError(kNoData);
        return;
    }
    auto& model = *_piggyBankDataModel;
    _passiveMode = false;
    model.SetPlayerStartingDate(_dateTimeNowProvider ? _dateTimeNowProvider->UtcNowTimestamp() : 0);
    model.SetCurrentStep(1);
    model.SetCurrentStepProgress(0);
    // Both counts go to 0, so unpaid coins of the old week are lost unless they were paid out
    // before this call.
    model.SetCurrentStepTempProgress(0);
    model.SetStepStartLevel(_coreDataModel ? _coreDataModel->CurrentLevel() : 1);
    // Fired last, so listeners find the new week complete in the model.
    OnPiggyBankStart.Invoke("start");
}

// Takes only what still fits and returns that amount. With a limit of 100 and 80 collected, an
// offer of 50 adds 20 and returns 20; the next offer returns 0.
std::int32_t PiggyBankController::GetProgressAsPossible(std::int32_t count) {
    auto& model = *_piggyBankDataModel;
    const PiggyBankStep& step = GetCurrentStepData();
    const std::int32_t collected = model.CurrentStepTempProgress();
    // The outer max turns a negative offer into 0, so coins are never taken away here.
    count = std::max(0, std::min(count, step.Last() - collected));
    // True only for the offer that crosses the checkpoint: with a checkpoint of 40, going from 30
    // to 45 fires it, and going on from 45 does not. Listeners are called before the new count is
    // stored.
    if (step.PaidStep && collected < step.First() && collected + count >= step.First())
        OnPiggyBankStepCheckPointComplete.Invoke("minimum");
    model.SetCurrentStepTempProgress(collected + count);
    return count;
}

bool PiggyBankController::GiveReward() {
    auto& model = *_piggyBankDataModel;
    // A completed bank reads as its last step: paying it again would move it past the ladder.
    if (IsPiggyBankCompleted()) {
        engine::Debug::LogError(Format(kCompletedPayout, model.CurrentStep(), StepCount()));
        return false;
    }
    const PiggyBankStep& step = GetCurrentStepData();
    // Taken before the count is reset below, since the coins are built from it.
    const ConsumableData reward = CollectedCoins();
    if (!_playerData) {
        engine::Debug::LogError(kTransactionFailed);
        return false;
    }
    Transaction<ConsumableData> transaction(_playerData->ConsumableData());
    // Nothing in the model changes until the commit succeeds, so a refused payout keeps both step
    // and coins and can be tried again.
    if (!transaction.AddThenCommit(reward)) {
        engine::Debug::LogError(kTransactionFailed);
        return false;
    }
    // Both this and the completion event are fired before the step moves on, so listeners still
    // see the step that was paid.
    OnPiggyBankGiveReward.Invoke(
        kRewardSource, reward,
        EventListsData(EventListsData::StringList{{"RewardType", step.PaidStep ? "Paid" : "Free"}},
                       EventListsData::LongList{{"RewardStep", model.CurrentStep()}},
                       std::nullopt));
    engine::Debug::Log(kTransactionSuccessful);
    OnPiggyBankStepComplete.Invoke("full");
    // From the last step this goes one past the end, which IsPiggyBankCompleted reads as
    // completed.
    model.SetCurrentStep(model.CurrentStep() + 1);
    // Only the collected count is reset. The shown count stays, so the popup can still play the
    // claim from the old amount.
    model.SetCurrentStepTempProgress(0);
    model.SetStepStartLevel(_coreDataModel ? _coreDataModel->CurrentLevel() : 1);
    OnPiggyBankStepStart.Invoke("start");
    return true;
}

// After this the popup test finds no crossing until more coins come in.
void PiggyBankController::SynchronizeProgress() {
    auto& model = *_piggyBankDataModel;
    model.SetCurrentStepProgress(model.CurrentStepTempProgress());
}

// Compares shown with collected coins. With a checkpoint of 40 and a limit of 100, 30 shown and 45
// collected is a mid crossing, while 45 shown and 100 collected is a full one. The counts are not
// changed, so the answer stays true until they are synchronized.
bool PiggyBankController::MustOpenPopupAndStartEventOnSequence() {
    const auto& model = *_piggyBankDataModel;
    const PiggyBankStep& step = GetCurrentStepData();
    const std::int32_t shown = model.CurrentStepProgress();
    const std::int32_t collected = model.CurrentStepTempProgress();
    const bool lastCrossed = shown < step.Last() && step.Last() <= collected;
    // A free step opens the popup only when full, and starts no analytics sequence.
    if (!step.PaidStep) return lastCrossed;
    // Tested first, so a jump over both marks, such as 30 to 100, is reported as mid and not also
    // as full.
    if (shown < step.First() && step.First() <= collected) {
        StartEventSequence(kSequenceMid);
        SendOpenEvent();
        return true;
    }
    if (lastCrossed) {
        StartEventSequence(kSequenceFull);
        SendOpenEvent();
        return true;
    }
    return false;
}

std::optional<std::string> PiggyBankController::SequenceActions() {
    // Brings the passive flag up to date first, because the week may have ended since the last
    // call.
    CheckEventIsFinishedOrMustBePassive();
    // Until the tutorial has been shown no popup opens and no week starts.
    if (!_tutorialDataModel || !_tutorialDataModel->HasShownGivenTutorial(kTutorialName))
        return std::nullopt;
    std::optional<std::string> result;
    if (RemainingTime() >= 1 && !_passiveMode) {
        if (MustOpenPopupAndStartEventOnSequence()) result = kPopupName;
        return result;
    }
    // A bank completed before its week is over meets neither condition, so it stays passive until
    // the week ends.
    if (_passiveMode && (_piggyBankDataModel->PlayerStartingDate() == 0 || IsPiggyBankFinished())) {
        // Starting a week clears the coins, so a full free step is paid first. GiveReward stands
        // last in the chain and runs only when the other conditions hold. If it refuses, that is
        // logged and the new week starts anyway.
        if (!IsPiggyBankCompleted() && _piggyBankDataModel->PlayerStartingDate() != 0 &&
            !GetCurrentStepData().PaidStep && IsCurrentStepCompleted() && !GiveReward()) {
            engine::Debug::LogError(
                Format(kWeeklyPayoutRefused, _piggyBankDataModel->CurrentStep()));
        }
        StartPiggyBank();
    }
    return result;
}

// Returns the popup's name in every case; only the analytics depend on the bank's state.
std::string PiggyBankController::GetMapButtonPopup() {
    MapButtonActions(kPopupName);
    return kPopupName;
}

void PiggyBankController::MapButtonActions(const std::string& popup) {
    // A completed bank reads as its last step, so it is ruled out before PaidStep is looked at.
    if (popup != kPopupName || IsPiggyBankCompleted() || !GetCurrentStepData().PaidStep) return;
    StartEventSequence(kSequenceMap);
    SendOpenEvent();
}

void PiggyBankController::StartEventSequence(const std::string& source) {
    _piggyBankPopupEventProvider->StartSequence(source);
}

bool PiggyBankController::IsPiggyProduct(const IAPControllerBase::Product* product) const {
    return product && dynamic_cast<const IAPPiggyBankProduct<ConsumableData>*>(product);
}

// Pays in one of two ways: a sale of the current step goes through GiveReward and moves the bank
// on, any other delivery only adds the sold coins. False means that nothing was granted, and
// paidCurrentStep tells the caller which way was taken.
bool PiggyBankController::PayDelivery(const std::string& productId, const ConsumableData& package,
                                      bool& paidCurrentStep) {
    paidCurrentStep = false;
    const IAPSaleRecord* sale = _iapController ? _iapController->PendingSale() : nullptr;
    // The key alone is not enough: it still matches after the week has run out, as long as no new
    // week has started, so the end is tested separately.
    const bool saleOfThisStep = sale && sale->ProductId == productId &&
                                sale->SaleKey == SaleKey() && !IsPiggyBankCompleted() &&
                                !IsPiggyBankFinished();
    if (saleOfThisStep) {
        // Pays the coins collected by now, not the package stored in the sale.
        if (!GiveReward()) return false;
        paidCurrentStep = true;
        return true;
    }
    // A step the bank has left, a bank of another week, or no sale at all: what was sold is
    // paid, and the bank stays where it is.
    const ConsumableData paid = sale ? sale->Package.Copy() : package.Copy();
    if (!_playerData) return false;
    Transaction<ConsumableData> transaction(_playerData->ConsumableData());
    if (!transaction.AddThenCommit(paid)) return false;
    OnPiggyBankGiveReward.Invoke(
        kRewardSource, paid,
        EventListsData(EventListsData::StringList{{"RewardType", "Paid"}},
                       EventListsData::LongList{{"RewardStep", _piggyBankDataModel->CurrentStep()}},
                       std::nullopt));
    engine::Debug::LogWarning(
        Format(kLeftSalePaid, productId, sale ? sale->SaleKey : std::string("no sale")));
    return true;
}

void PiggyBankController::PurchaseSuccessActions(const IAPControllerBase::ProductPtr& product,
                                                 double, const std::string&) {
    // Errors are logged here so that they do not travel back into the purchase event.
    try {
        if (!product) return;
        const IAPControllerBase::Product* kind = product.get();
        // The delivered object may not be of the piggy bank's type, so the product is looked up by
        // its id before it is ruled out. Purchases of other products end here without effect.
        if (!IsPiggyProduct(kind) && _iapController)
            kind = _iapController->GetProductFromID(product->ProductID()).get();
        if (!IsPiggyProduct(kind)) return;
        bool paidCurrentStep = false;
        if (!PayDelivery(product->ProductID(), product->ConsumableDataPackage, paidCurrentStep)) {
            engine::Debug::LogError(Format(kLeftSaleRefused, product->ProductID()));
            // Tells the purchase controller that the coins were not granted; without this it would
            // take the handler's return as a normal end.
            if (_iapController) _iapController->ReportGrantRefused();
            return;
        }
        // The popup plays the claim of the bought step when it shows again.
        if (paidCurrentStep) _piggyBankPurchased = true;
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kPurchaseException, e.what())));
    }
}

void PiggyBankController::RestoreSuccessActions(const ConsumableData& package,
                                                const std::string& productId, bool) {
    try {
        // A restore brings only an id, so the product's kind cannot be found without the purchase
        // controller.
        if (!_iapController) return;
        const auto product = _iapController->GetProductFromID(productId);
        if (!IsPiggyProduct(product.get())) return;
        bool paidCurrentStep = false;
        // Follows the same two ways as a purchase, so a restored sale can also move the current
        // step on.
        if (!PayDelivery(productId, package, paidCurrentStep)) {
            engine::Debug::LogError(Format(kLeftSaleRefused, productId));
            _iapController->ReportGrantRefused();
            return;
        }
        // No claim animation follows a restore: the shown coins start again from 0.
        if (paidCurrentStep) _piggyBankDataModel->SetCurrentStepProgress(0);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kRestoreException, e.what())));
    }
}

}  // namespace pev
