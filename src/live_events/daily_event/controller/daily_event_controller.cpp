/*
 * Works out from the clock which event of a repeating schedule is running and moves the player's
 * progress through that event's steps. Nearly every rule starts at CurrentEventRef, which looks
 * the event up afresh and yields the shared blank event when the clock stands before the saved
 * event's start. Earned items flow from _tempProgress through SaveTempProgress into _playerData;
 * StepUp then turns them into completed steps, and SaveData writes the result to storage. Those
 * are separate calls made in that order, and progress that is not followed by SaveData stays in
 * memory only. Listeners hear of the changes through events raised synchronously along the way.
 */
#include "live_events/daily_event/controller/daily_event_controller.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev {

namespace {

// Falls back to an empty schedule when there is no initializer or it holds no data, so _eventData,
// which is dereferenced without checks, is not null on this path. The initializer's schedule is
// shared here, not copied.
std::shared_ptr<const DailyEventEventData> InitialSchedule(
    const std::shared_ptr<DailyEventInitializer>& initializer) {
    if (initializer) {
        if (auto data = initializer->CurrentData()) return data;
    }
    return std::make_shared<const DailyEventEventData>();
}

}  // namespace

DailyEventController::DailyEventController(
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    std::shared_ptr<DailyEventInitializer> dailyEventInitializer,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
    di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder)
    : DailyEventController(std::move(dateTimeNowProvider), InitialSchedule(dailyEventInitializer),
                           std::move(coreDataModel), std::move(dailyEventDataModel),
                           std::move(dailyEventTypesPlaceHolder).Get()) {}

DailyEventController::DailyEventController(
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider, DailyEventEventData eventData,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
    std::shared_ptr<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder)
    : DailyEventController(std::move(dateTimeNowProvider),
                           std::make_shared<const DailyEventEventData>(std::move(eventData)),
                           std::move(coreDataModel), std::move(dailyEventDataModel),
                           std::move(dailyEventTypesPlaceHolder)) {}

// The other constructors end up here. _dailyEventDB is built from the member _dailyEventDataModel
// because the parameter has already been moved from; this relies on the model being declared
// before the DB in the class.
DailyEventController::DailyEventController(
    std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
    std::shared_ptr<const DailyEventEventData> eventData,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
    std::shared_ptr<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder)
    : _dateTimeNowProvider(std::move(dateTimeNowProvider)),
      _coreDataModel(std::move(coreDataModel)),
      _dailyEventDataModel(std::move(dailyEventDataModel)),
      _dailyEventTypesPlaceHolder(std::move(dailyEventTypesPlaceHolder)),
      _dailyEventDB(std::make_shared<DailyEventDBPlayerData>(_dailyEventDataModel)),
      _eventData(std::move(eventData)) {
    Start();
}

void DailyEventController::Start() {
    // Kept for later because RemainingTimeOf divides by the cycle length; its callers here check
    // this flag before they ask.
    _hasPositiveCycle = _eventData->HasPositiveCycle();
    // An empty schedule simply has no event; one that cannot repeat is an authoring fault.
    if (!_hasPositiveCycle && !_eventData->events.empty())
        engine::Debug::LogError(kNoPositiveCycle);
    LoadData();
}

// Loads twice to fill two separate copies, so a change to the live progress does not show in the
// temporary one until ResetTempData. Progress not yet saved is overwritten, while _tempProgress is
// left alone.
void DailyEventController::LoadData() {
    _playerData = _dailyEventDB->LoadData();
    _tempPlayerData = _dailyEventDB->LoadData();
}

DateTime DailyEventController::UtcNow() const {
    return _dateTimeNowProvider ? _dateTimeNowProvider->UtcNow() : DateTime::UnixEpoch;
}

const daily_event::Event& DailyEventController::ScheduledEventRef() const {
    return _eventData->GetEventData(UtcNow());
}

const daily_event::Event& DailyEventController::CurrentEventRef() const {
    // A clock set back before the saved event's start finds no event: the one saved is
    // neither restarted nor paid again, and an older one is not played meanwhile.
    if (IsClockBeforeSavedEvent()) return daily_event::Event::Empty();
    return ScheduledEventRef();
}

// Has to use ScheduledEventRef: CurrentEventRef asks IsClockBeforeSavedEvent, which calls this
// method, so using it would recurse without end.
std::int64_t DailyEventController::ScheduledEventStartTime() const {
    const daily_event::Event& event = ScheduledEventRef();
    // The blank event is recognised by its address, not by its contents; a copy of it would not
    // match.
    if (&event == &daily_event::Event::Empty() || !_hasPositiveCycle) return 0;
    const DateTime now = UtcNow();
    // End of the pass minus the event's length. With an event from day 0 to day 2 in a 7-day cycle
    // and the clock at day 8, 1 day remains, so the start is 8 + 1 - 2 = day 7.
    const DateTime start =
        now + RemainingTimeOf(event, now) - (event.EndDate() - event.StartDate());
    // Seconds on the schedule's own clock, whatever the kind of its dates.
    return static_cast<std::int64_t>(std::floor((start - DateTime::UnixEpoch).TotalSeconds()));
}

// A saved start of 0 or less means there is nothing to compare with, and a scheduled start of 0 (a
// gap or no positive cycle) does not count as an earlier clock. Equal starts are the same pass, so
// the event goes on.
bool DailyEventController::IsClockBeforeSavedEvent() const {
    if (_playerData.eventStartTime <= 0) return false;
    const std::int64_t start = ScheduledEventStartTime();
    return start > 0 && start < _playerData.eventStartTime;
}

const daily_event::Event& DailyEventController::NextEvent() const {
    const daily_event::Event& current = CurrentEventRef();
    if (&current == &daily_event::Event::Empty()) {
        // A gap or no schedule: the event after a gap is not asked for by the game; the
        // lookup at the end of nothing is the blank event again.
        return daily_event::Event::Empty();
    }
    return _eventData->GetEventData(current.EndDate());
}

const DailyEventType* DailyEventController::CurrentEventType() const {
    const daily_event::Event& event = CurrentEventRef();
    const DailyEventType* type = _dailyEventTypesPlaceHolder
                                     ? _dailyEventTypesPlaceHolder->GetEventObjectAsEventType(event)
                                     : nullptr;
    // The insert runs only when the type is missing, and succeeds only the first time for a name.
    // The type is looked up on every read, so without this the same error would flood the log.
    if (type == nullptr && _reportedUnknownKinds.insert(event.eventTypeString).second)
        engine::Debug::LogError(fmt::format(fmt::runtime(kUnknownKind), event.eventTypeString));
    return type;
}

// Without a core data model the level counts as 0, so the event opens only if the opening level is
// 0 or lower.
bool DailyEventController::LevelControl() const {
    return IsEventAvailableForLevel(_coreDataModel ? _coreDataModel->CurrentLevel() : 0);
}

bool DailyEventController::IsEventAvailableForLevel(std::int32_t level) const {
    return level >= _eventData->openingLevel;
}

bool DailyEventController::IsEventAvailable() const {
    const DailyEventType* type = CurrentEventType();
    // A kind the catalogue does not hold is no event, not an open one.
    if (type == nullptr) return false;
    const DailyEventType* blank =
        _dailyEventTypesPlaceHolder
            ? _dailyEventTypesPlaceHolder->GetEventObjectAsString(kBlankType)
            : nullptr;
    // Compared by pointer, so the catalogue must hand out the same object for a kind whether it is
    // asked by event or by name.
    return type != blank && LevelControl();
}

// currentStep counts the finished steps: with 3 steps the event is complete at 3. An event without
// steps is complete at once (0 >= 0), so it gathers no progress.
bool DailyEventController::IsCurrentEventCompleted() const {
    const daily_event::Event& event = CurrentEventRef();
    return _playerData.currentStep >= static_cast<std::int32_t>(event.eventSteps.size());
}

bool DailyEventController::IsCurrentStepCompleted() const {
    const daily_event::Event& event = CurrentEventRef();
    const std::int32_t step = _playerData.currentStep;
    if (step < 0 || static_cast<std::size_t>(step) >= event.eventSteps.size()) return false;
    return _playerData.currentProgress >=
           event.eventSteps[static_cast<std::size_t>(step)].targetAmount;
}

bool DailyEventController::TryIncreaseTempProgress(std::int32_t amount) {
    if (!LevelControl() || IsCurrentEventCompleted()) return false;
    _tempProgress += amount;
    return true;
}

// Moves the gathered amount into the live progress in memory; SaveData must follow to store it.
// Zeroing the amount keeps a second call from counting it twice. When the level is too low or the
// event is complete, the amount stays pending.
void DailyEventController::SaveTempProgress() {
    if (!LevelControl() || IsCurrentEventCompleted()) return;
    _playerData.currentProgress += _tempProgress;
    _tempProgress = 0;
}

void DailyEventController::SaveData(const DailyEventPlayerData& playerData) {
    if (IsClockBeforeSavedEvent()) return;  // the saved event stays as it is
    // Set before the availability check, so the live kind changes even when nothing is stored.
    // SaveData() passes _playerData itself by reference, so the new kind is stored with it; a
    // different object is stored with its own kind.
    _playerData.currentEvent = CurrentEventRef().eventTypeString;
    if (!IsEventAvailable()) return;
    _dailyEventDB->SaveData(playerData);
}

void DailyEventController::StepUp() {
    const daily_event::Event& event = CurrentEventRef();
    const auto steps = static_cast<std::int32_t>(event.eventSteps.size());
    if (_playerData.currentStep < 0 || _playerData.currentStep >= steps) return;
    const std::int32_t target =
        event.eventSteps[static_cast<std::size_t>(_playerData.currentStep)].targetAmount;
    if (!IsCurrentStepCompleted()) {
        progressChange_.Invoke();
        return;
    }
    // Must come before the step is raised, because the notice reads currentStep and should
    // describe the step just finished.
    SendDailyEventStepCompleted();
    _playerData.currentStep += 1;
    // The surplus carries over: 13 items against a target of 10 leave 3 for the next step. That
    // may complete the next step too, which takes another call. After the last step the surplus is
    // dropped.
    _playerData.currentProgress =
        _playerData.currentStep >= steps ? 0 : _playerData.currentProgress - target;
    onValuesChange_.Invoke();
    // Announces the step now begun; after the last step it sends nothing, as its range check
    // fails.
    SendDailyEventStartEvent();
}

// Counts back from currentStep, so it is meant to be called after StepUp has advanced. At step 3
// with 2 passed steps it adds the gifts of indexes 2 and 1; with 5 it adds 2, 1 and 0 and stops.
// Zero gives an empty result.
ConsumableData DailyEventController::PassedStepsGifts(std::int32_t passedSteps) const {
    if (passedSteps < 0)
        throw std::out_of_range(fmt::format(fmt::runtime(kNegativePassedSteps), passedSteps));
    ConsumableData gifts;
    const daily_event::Event& event = CurrentEventRef();
    for (std::int32_t k = 1; k <= passedSteps; ++k) {
        const std::int32_t index = _playerData.currentStep - k;
        // Asked for more than lie behind: only those that exist pay.
        if (index < 0) break;
        // Skipped rather than ended, since the index falls with each round and may come back into
        // range.
        if (static_cast<std::size_t>(index) >= event.eventSteps.size()) continue;
        gifts.Add(event.eventSteps[static_cast<std::size_t>(index)].gift);
    }
    return gifts;
}

// Nothing remembers that the finish was announced: each call on a completed event raises it again.
bool DailyEventController::CheckEventFinished() {
    if (!IsCurrentEventCompleted()) return false;
    onDailyEventFinish_.Invoke();
    return true;
}

void DailyEventController::ResetTempData() {
    _tempPlayerData.currentProgress = _playerData.currentProgress;
    _tempPlayerData.currentStep = _playerData.currentStep;
}

bool DailyEventController::SetCurrentEventTypeForTest(const std::string& eventTypeString) {
    const daily_event::Event& current = CurrentEventRef();
    const auto& events = _eventData->events;
    if (&current == &daily_event::Event::Empty() || events.empty()) return false;
    const auto index = static_cast<std::size_t>(&current - events.data());
    if (index >= events.size()) return false;
    // The schedule may be shared with its initializer: the change stays in this copy. Gifts
    // are never copied implicitly, so each step is copied by hand.
    std::vector<daily_event::Event> copied;
    copied.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const daily_event::Event& event = events[i];
        std::vector<daily_event::EventStep> steps;
        steps.reserve(event.eventSteps.size());
        for (const daily_event::EventStep& step : event.eventSteps)
            steps.push_back(daily_event::EventStep{step.targetAmount, step.gift.Copy()});
        copied.emplace_back(i == index ? eventTypeString : event.eventTypeString, std::move(steps),
                            event.startDateString, event.eventDurationDays);
    }
    // The old schedule may be freed here, so references or pointers taken earlier from
    // CurrentEventRef or CurrentEvent must not be used afterwards. Dates and durations were copied
    // unchanged, which is why _hasPositiveCycle is not worked out again.
    _eventData = std::make_shared<const DailyEventEventData>(
        _eventData->version, _eventData->openingLevel, std::move(copied));
    return true;
}

// The live values are cleared first so that ResetTempData copies the zeros. The reset reaches
// storage only if SaveData accepts it; with a closed event or a clock before the saved one, it
// stays in memory. _tempProgress and eventStartTime are not touched.
void DailyEventController::ResetData() {
    _playerData.currentProgress = 0;
    _playerData.currentStep = 0;
    _playerData.hasPopupViewed = false;
    ResetTempData();
    SaveData(_playerData);
}

// Indexes the steps without a check, so callers must first make sure that currentStep lies inside
// the current event, as both senders below do.
IDailyEventController::StepNotice DailyEventController::CurrentStepNotice() const {
    const daily_event::Event& event = CurrentEventRef();
    const std::int32_t step = _playerData.currentStep;
    StepNotice notice;
    notice.level = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    notice.eventTypeName = event.eventTypeString;
    notice.currentStep = step;
    notice.targetAmount = event.eventSteps[static_cast<std::size_t>(step)].targetAmount;
    notice.stepIndex = step;
    return notice;
}

void DailyEventController::SendDailyEventStartEvent() {
    const auto steps = static_cast<std::int32_t>(CurrentEventRef().eventSteps.size());
    if (_playerData.currentStep < 0 || _playerData.currentStep >= steps) return;
    onDailyEventStart_.Invoke(CurrentStepNotice());
}

void DailyEventController::SendDailyEventStepCompleted() {
    const auto steps = static_cast<std::int32_t>(CurrentEventRef().eventSteps.size());
    if (_playerData.currentStep < 0 || _playerData.currentStep >= steps) return;
    onDailyEventStepComplete_.Invoke(CurrentStepNotice());
}

TimeSpan DailyEventController::RemainingTime() const {
    const daily_event::Event& event = CurrentEventRef();
    if (&event == &daily_event::Event::Empty() || !_hasPositiveCycle) return TimeSpan::Zero;
    return RemainingTimeOf(event, UtcNow());
}

// Needs a positive cycle whenever the end date has passed, because it divides by the cycle length.
TimeSpan DailyEventController::RemainingTimeOf(const daily_event::Event& event,
                                               const DateTime& now) const {
    const TimeSpan r = event.EndDate() - now;
    if (r >= TimeSpan::Zero) return r;
    // The event belongs to a later pass of the cycle: add whole cycles until it lies ahead.
    const TimeSpan cycle = _eventData->CycleLength();
    // Rounded up so that the end lands at or after now: an event that ended 10 days ago in a 7-day
    // cycle gives n = 2, and -10 + 14 leaves 4 days.
    const double n = std::ceil((-r).TotalDays() / cycle.TotalDays());
    const double wholeCycleDays = std::floor(cycle.TotalDays());
    return r + TimeSpan::FromDays(wholeCycleDays * n);
}

}  // namespace pev
