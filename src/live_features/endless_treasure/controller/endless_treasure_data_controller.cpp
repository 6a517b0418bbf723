/*
 * Picks the active treasure, dates it and answers which step stands at a given position of its
 * chain. Initialisation chooses between the weekly pair and a custom event, compares the choice
 * with the key and finish stored in the data model to continue or restart progress, and then
 * builds the repeating tail. The step queries depend on that result, so they need a successful
 * initialisation first. Restored purchases come in through a store subscription and move the
 * stored progress on when they match the current step.
 */
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/date/date_time_extensions.h"
#include "foundation/time/unix_time.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

std::int64_t TreasureUnix(const DateTime& utc) {
    return Extensions::ToUnixTimeSeconds(utc);
}

// This week's Monday 08:00 UTC (later the same day on a Monday before 08:00).
DateTime TreasureWeekStart(const DateTime& utcNow) {
    // Date() drops the time of day and the day index leads back to Monday: Wednesday 10 January
    // 15:00 has index 2 and gives Monday 8 January 08:00.
    return utcNow.Date().AddDays(-Extensions::GetDayIndexWhenMondayIs0(utcNow)).AddHours(8);
}

// With duplicate keys the first entry wins. The result points into the vector, so it is valid as
// long as the vector is unchanged.
const EndlessTreasureData* FirstWithKey(const std::vector<EndlessTreasureData>& entries,
                                        const std::string& key) {
    for (const auto& entry : entries) {
        if (entry.Key == key) return &entry;
    }
    return nullptr;
}

}  // namespace

// Writes the key and finish of this run to the data model. It is called when a custom event does
// not continue the stored one.
void EndlessTreasureDataController::ActiveEndlessTreasureModel::ResetDataModelForCustom() const {
    if (_endlessTreasureDataModel)
        _endlessTreasureDataModel->SetNewCustomData(Key, _finishUnixSeconds);
}

void EndlessTreasureDataController::ActiveEndlessTreasureModel::ResetDataModelForDefault() const {
    if (_endlessTreasureDataModel)
        _endlessTreasureDataModel->SetNewDefaultData(Key, _finishUnixSeconds);
}

EndlessTreasureDataController::EndlessTreasureDataController(
    std::shared_ptr<EndlessTreasureLiveEvent> endlessTreasureLiveEvent,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    std::shared_ptr<IAPController<PlayerData>> iapController)
    : _endlessTreasureDataModel(std::move(endlessTreasureDataModel)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _endlessTreasureLiveEvent(std::move(endlessTreasureLiveEvent)),
      _iapController(std::move(iapController)) {
    // The shared pointer is kept for the controller's lifetime because the active treasure's Data
    // points into its entries.
    if (_endlessTreasureLiveEvent) _liveEventData = _endlessTreasureLiveEvent->CurrentData();
    if (_iapController) {
        // The callback captures a raw this, so Dispose has to drop the subscription before the
        // controller goes away.
        restored_ = _iapController->OnPurchaseRestoredAction().Subscribe(
            [this](const ConsumableData& data, const std::string& id, bool autoRestore) {
                OnRestoreSucceeded(data, id, autoRestore);
            });
    }
    // Runs last because it reads the live event data set above.
    InitEndlessTreasureEndlessPart();
}

// Leaves the live event and the store null. Any entry count other than two therefore leads to the
// custom path, which finds no dates and switches the treasure off.
EndlessTreasureDataController::EndlessTreasureDataController(
    EndlessTreasure liveEventData,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider)
    : _endlessTreasureDataModel(std::move(endlessTreasureDataModel)),
      _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _liveEventData(std::make_shared<const EndlessTreasure>(std::move(liveEventData))) {
    InitEndlessTreasureEndlessPart();
}

EndlessTreasureDataController::~EndlessTreasureDataController() = default;

void EndlessTreasureDataController::Dispose() {
    restored_.Reset();
}

void EndlessTreasureDataController::InitEndlessTreasureEndlessPart() {
    // The old tail is cleared before anything can return early, so no steps of a previous treasure
    // remain when the new choice fails.
    _secondToLastPaidStep = {};
    _endlessPartDictionary.clear();
    if (!InitActiveTreasure() || !IsThereAnActiveTreasure()) return;
    // Order matters: the dictionary is filled from the StepOrder found here.
    FindAndSetThirdFromLastPaidStep();
    InitEndlessPartDictionary();
}

bool EndlessTreasureDataController::InitActiveTreasure() {
    // Starts from an empty choice, so every path that returns without setting one leaves Data null
    // and IsThereAnActiveTreasure false.
    _activeEndlessTreasure = {};
    if (!_liveEventData) return CanTreasureSystemActivate;
    // The number of entries selects the mode: two mean the weekly pair, while zero, one, three or
    // more go to the custom path.
    if (_liveEventData->EndlessTreasureDatas.size() == 2) {
        SetDefaultEndlessTreasure();
    } else {
        SetCustomEndlessTreasure();
    }
    return CanTreasureSystemActivate;
}

// A missing clock, a throwing clock and a time outside the accepted range all end the same way:
// the cause is nested in a general clock error, logged, and an empty result is returned.
std::optional<DateTime> EndlessTreasureDataController::ReadNow() const {
    static const DateTime kEarliest(2010, 1, 1, DateTimeKind::Utc);
    static const DateTime kLatest(2077, 1, 1, DateTimeKind::Utc);
    try {
        try {
            if (!_dateTimeNowProvider) throw std::runtime_error("no clock");
            const DateTime now = _dateTimeNowProvider->UtcNow();
            // Both limits are accepted themselves; the check catches a device clock that is far
            // off before weeks are computed from it.
            if (now < kEarliest || now > kLatest)
                throw std::runtime_error(Format(kClockOutOfRange, now.ToString()));
            return now;
        } catch (...) {
            std::throw_with_nested(std::runtime_error(kClockException));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    return std::nullopt;
}

// Passes a usable entry through unchanged. A missing entry or one that reports a fault becomes
// null, which the rest of the class reads as no active treasure.
const EndlessTreasureData* EndlessTreasureDataController::Usable(const EndlessTreasureData* entry,
                                                                 const std::string& key) {
    std::string fault;
    if (!entry) {
        fault = Format(kNoEntry, key);
    } else if (const std::string why = entry->Fault(); !why.empty()) {
        fault = Format(kUnusable, key, why);
    }
    if (fault.empty()) return entry;
    // The full text is the key of the set, so a repeated initialisation does not log it again,
    // while a different fault of the same entry is still reported.
    if (reported_.insert(fault).second) engine::Debug::LogError(fault);
    return nullptr;
}

// The data pointer may be null; key and dates are filled in all the same, so the model can still
// be updated from the result.
EndlessTreasureDataController::ActiveEndlessTreasureModel EndlessTreasureDataController::NewActive(
    std::string key, const EndlessTreasureData* data, bool custom, DateTime start,
    DateTime finish) const {
    ActiveEndlessTreasureModel active;
    active.Key = std::move(key);
    active.Data = data;
    active.IsThisCustom = custom;
    active.StartDate = start;
    active.FinishDate = finish;
    active._endlessTreasureDataModel = _endlessTreasureDataModel;
    if (custom) active._endlessTreasureLiveEvent = _endlessTreasureLiveEvent;
    // Kept as Unix seconds because the data model stores and compares finishes in that form.
    active._finishUnixSeconds = TreasureUnix(finish);
    return active;
}

// Continues the stored weekly treasure until its finish, then switches to the other one of the
// pair.
void EndlessTreasureDataController::SetDefaultEndlessTreasure() {
    const std::optional<DateTime> read = ReadNow();
    if (!read) CanTreasureSystemActivate = false;
    if (!CanTreasureSystemActivate) return;
    const DateTime now = *read;
    const DateTime start = TreasureWeekStart(now);
    const DateTime finish = start.AddDays(7);
    auto& model = *_endlessTreasureDataModel;
    const auto& entries = _liveEventData->EndlessTreasureDatas;
    const std::string stored = model.CurrentDefaultKey();
    // The finish second itself counts as expired. At Monday 08:00:00 the old treasure ends and
    // TreasureWeekStart already gives the new week, so there is no gap between them.
    if (stored.empty() || TreasureUnix(now) >= model.CurrentDefaultFinishUtcUnixSeconds()) {
        // With a computed start, this can hold only on a Monday before 08:00. A player with a
        // stored key is not held back here.
        if (stored.empty() && now < start) {
            // A new player gets the first treasure from Monday 08:00 UTC on.
            CanTreasureSystemActivate = false;
            return;
        }
        // The turn follows the last stored key, not the calendar: "Three" leads to "Six", and
        // "Six" or no key leads to "Three", however many weeks were missed.
        const std::string key = stored == kThree ? kSix : kThree;
        _activeEndlessTreasure =
            NewActive(key, Usable(FirstWithKey(entries, key), key), false, start, finish);
        // Key and new finish go to the model even when the entry is unusable.
        _activeEndlessTreasure.ResetDataModelForDefault();
        return;
    }
    // A running treasure keeps the finish it was stored with; only the start is taken from the
    // current week.
    const DateTime storedFinish = DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(
        model.CurrentDefaultFinishUtcUnixSeconds());
    _activeEndlessTreasure = NewActive(stored, Usable(FirstWithKey(entries, stored), stored), false,
                                       start, storedFinish);
}

// Uses the first entry and dates it by the live event's window instead of the weekly calendar.
void EndlessTreasureDataController::SetCustomEndlessTreasure() {
    const auto& entries = _liveEventData->EndlessTreasureDatas;
    const EndlessTreasureData* first = entries.empty() ? nullptr : &entries.front();
    const std::string key = first ? first->Key : std::string();
    std::optional<DateTime> start;
    std::optional<DateTime> finish;
    try {
        if (_endlessTreasureLiveEvent) {
            start = _endlessTreasureLiveEvent->StartTime();
            finish = _endlessTreasureLiveEvent->FinishTime();
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        // FinishTime may throw after start was already set; clearing start makes the check below
        // treat both as missing.
        start.reset();
    }
    if (!start || !finish) {
        // The custom event's window is over (or it never had one): nothing to date it by.
        CanTreasureSystemActivate = false;
        engine::Debug::LogError(
            Format(kCustomEnded, key, EndlessTreasureLiveEventProvider::kRemoteConfigKey));
        return;
    }
    const EndlessTreasureData* data = Usable(first, key);
    auto& model = *_endlessTreasureDataModel;
    // The same key with an equal or earlier finish is the same run, and a later finish is a new
    // one. With a stored finish of 2000, an event ending at 1800 continues and one ending at 2600
    // starts again.
    const bool continues = key == model.CurrentCustomKey() &&
                           TreasureUnix(*finish) <= model.CurrentCustomFinishUtcUnixSeconds();
    _activeEndlessTreasure = NewActive(key, data, true, *start, *finish);
    // When the run continues, the stored finish is left alone, so sale keys built from it still
    // match after the event was shortened.
    if (!continues) _activeEndlessTreasure.ResetDataModelForCustom();
}

// Walks back from the end and overwrites the result at each paid step, stopping at the third. With
// fewer than three, the earliest one found remains.
void EndlessTreasureDataController::FindAndSetThirdFromLastPaidStep() {
    _secondToLastPaidStep = {};
    const auto& steps = GetAllSteps();
    int paid = 0;
    // The decrement happens in the test, so the body sees indices from size - 1 down to 1. The
    // step at index 0 is not examined, and an empty list ends the loop at once.
    for (std::size_t i = steps.size(); i-- > 1;) {
        if (steps[i].EndlessTreasureStepType != EndlessTreasureStepType::IAP) continue;
        _secondToLastPaidStep.StepOrder = static_cast<std::int32_t>(i);
        _secondToLastPaidStep.Step = steps[i].Copy();
        if (++paid == 3) break;
    }
}

// Copies the tail under keys from 0 upward. With ten steps and StepOrder 6, keys 0 to 3 hold steps
// 6 to 9; with StepOrder 0 the whole list repeats.
void EndlessTreasureDataController::InitEndlessPartDictionary() {
    _endlessPartDictionary.clear();
    const auto& steps = GetAllSteps();
    for (std::size_t i = static_cast<std::size_t>(_secondToLastPaidStep.StepOrder);
         i < steps.size(); ++i) {
        _endlessPartDictionary.emplace(
            static_cast<std::int32_t>(i) - _secondToLastPaidStep.StepOrder, steps[i]);
    }
}

// The common guard of the step queries: it turns a missing treasure into an exception instead of a
// null dereference.
const EndlessTreasureData& EndlessTreasureDataController::RequireData() const {
    if (!_activeEndlessTreasure.Data) throw std::logic_error(kNoActiveTreasure);
    return *_activeEndlessTreasure.Data;
}

const std::vector<EndlessTreasureDataController::Step>& EndlessTreasureDataController::GetAllSteps()
    const {
    return RequireData().TreasureDataModelList;
}

// Positions inside the list are read directly and later ones wrap around the tail. The reference
// points into the live event data or the tail dictionary, so do not keep it across an
// initialisation, which rebuilds the tail.
const EndlessTreasureDataController::Step& EndlessTreasureDataController::GetStepViaStepsOrder(
    std::int32_t stepProgress) const {
    const auto& steps = GetAllSteps();
    if (stepProgress < 0)
        throw std::out_of_range(Format("step position {0} is negative", stepProgress));
    const auto count = static_cast<std::int32_t>(steps.size());
    if (stepProgress < count) return steps[static_cast<std::size_t>(stepProgress)];
    if (_endlessPartDictionary.empty()) throw std::logic_error("the endless part is not built");
    const auto length = static_cast<std::int32_t>(_endlessPartDictionary.size());
    // With ten steps and a tail of four, position 10 gives key 0 (step 6), position 13 gives key 3
    // (step 9), and position 14 gives key 0 again.
    return _endlessPartDictionary.at((stepProgress - count) % length);
}

std::vector<EndlessTreasureDataController::Step>
EndlessTreasureDataController::GetStepsViaStepsOrder(std::int32_t stepProgress) const {
    std::vector<Step> steps;
    // The numeric value of the layout enum is the number of steps returned; positions past the end
    // of the list continue in the tail.
    const auto layout = static_cast<std::int32_t>(GetLayoutType());
    for (std::int32_t k = 0; k < layout; ++k)
        steps.push_back(GetStepViaStepsOrder(stepProgress + k).Copy());
    return steps;
}

const ConsumableData& EndlessTreasureDataController::GetConsumableDataViaStepOrder(
    std::int32_t stepProgress) const {
    const auto& rewards = GetStepViaStepsOrder(stepProgress).ConsumableDataRewards;
    // Static, so the returned reference stays valid for a step without rewards. The other getters
    // with a "none" value do the same.
    static const ConsumableData none;
    return rewards ? *rewards : none;
}

const std::vector<ConsumableData::ItemPtr>&
EndlessTreasureDataController::GetConsumableItemListViaStepOrder(std::int32_t stepProgress) const {
    return GetConsumableDataViaStepOrder(stepProgress).ConsumableItems;
}

EndlessTreasureStepType EndlessTreasureDataController::GetEndlessTreasureStepType(
    std::int32_t stepProgress) const {
    return GetStepViaStepsOrder(stepProgress).EndlessTreasureStepType;
}

std::int64_t EndlessTreasureDataController::GetBeforeItBeginsDuration(
    std::int32_t stepProgress) const {
    return GetStepViaStepsOrder(stepProgress).BeforeItBeginsDuration;
}

// A step without a product yields an empty ProductID, not an exception; a negative position still
// throws.
const ProductID& EndlessTreasureDataController::EndlessTreasureProductID(
    std::int32_t stepProgress) const {
    const auto& product = GetStepViaStepsOrder(stepProgress).EndlessTreasureProductID;
    static const ProductID none;
    return product ? *product : none;
}

bool EndlessTreasureDataController::IsItCovered(std::int32_t stepProgress) const {
    return GetStepViaStepsOrder(stepProgress).IsItCovered;
}

bool EndlessTreasureDataController::DontShowTheCloseButton(std::int32_t stepProgress) const {
    return GetStepViaStepsOrder(stepProgress).DontShowTheCloseButton;
}

const std::string& EndlessTreasureDataController::GetHeaderLocalizationKey() const {
    static const std::string none;
    return _activeEndlessTreasure.Data ? _activeEndlessTreasure.Data->HeaderLocalizationKey : none;
}

const std::string& EndlessTreasureDataController::GetSloganLocalizationKey() const {
    static const std::string none;
    return _activeEndlessTreasure.Data ? _activeEndlessTreasure.Data->SloganLocalizationKey : none;
}

EndlessTreasureLayOutTypeEnum EndlessTreasureDataController::GetLayoutType() const {
    // Unlike the step queries, this falls back to a default, so the popup and its layout can be
    // asked for without an active treasure.
    return _activeEndlessTreasure.Data ? _activeEndlessTreasure.Data->LayoutType
                                       : EndlessTreasureLayOutTypeEnum::Three;
}

const std::vector<engine::Color>&
EndlessTreasureDataController::GetActiveEndlessTreasureStepBgColorsList() const {
    static const std::vector<engine::Color> none;
    return _activeEndlessTreasure.Data ? _activeEndlessTreasure.Data->StepBgColorsList : none;
}

// Uses the finish from the data model, not FinishDate, because the two can differ when a custom
// event was shortened. The key has to be the same at purchase and at delivery.
std::string EndlessTreasureDataController::SaleKey(std::int32_t stepProgress) const {
    const auto& model = *_endlessTreasureDataModel;
    const std::int64_t finish = IsThisCustom() ? model.CurrentCustomFinishUtcUnixSeconds()
                                               : model.CurrentDefaultFinishUtcUnixSeconds();
    return Format("{0}|{1}|{2}", GetActiveTreasureKey(), finish, stepProgress);
}

// With progress 5, a sale saved for this product under position 4 returns false, so a late or
// repeated delivery of that sale does not skip a step. A missing sale, or one for another product,
// is judged by the product alone. Throws without an active treasure.
bool EndlessTreasureDataController::IsDeliveryOfCurrentStep(const std::string& productId,
                                                            const IAPSaleRecord* sale) const {
    const std::int32_t progress = _endlessTreasureDataModel->CurrentStepProgress();
    const Step& step = GetStepViaStepsOrder(progress);
    // An empty id is rejected first, so it cannot match a step whose own id is empty.
    if (productId.empty() || step.ProductIdForPlatform() != productId) return false;
    // A sale of an earlier step or week is paid, and the chain stays where it is.
    return !sale || sale->ProductId != productId || sale->SaleKey == SaleKey(progress);
}

// A value equal to the current second is already over, and without a clock nothing remains.
bool EndlessTreasureDataController::IsStillRemaining(std::int64_t value) const {
    return _dateTimeNowProvider && _dateTimeNowProvider->UtcNowTimestamp() < value;
}

// Moves progress by one for a restored purchase of the current step. The reward data and the
// restore flag are not used, and standard exceptions are logged here instead of reaching the
// store's event.
void EndlessTreasureDataController::OnRestoreSucceeded(const ConsumableData&,
                                                       const std::string& productId, bool) {
    try {
        auto& model = *_endlessTreasureDataModel;
        const IAPSaleRecord* sale = _iapController ? _iapController->PendingSale() : nullptr;
        if (IsDeliveryOfCurrentStep(productId, sale))
            model.SetCurrentStepProgress(model.CurrentStepProgress() + 1);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::runtime_error(Format(kRestoreException, e.what())));
    }
}

}  // namespace pev
