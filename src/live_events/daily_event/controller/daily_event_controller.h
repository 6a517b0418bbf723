#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/daily_event_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "live_events/daily_event/data/daily_event_db_player_data.h"
#include "live_events/daily_event/data/daily_event_event_data.h"
#include "live_events/daily_event/data/daily_event_initializer.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "platform/base/event.h"
#include "platform/base/time_span.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

class DailyEventManager;

// The daily event's rules: the current event of the repeating schedule, whether it is open,
// how a won level's items become progress, how a step completes with its surplus, what the
// passed steps pay and how long the event still runs. The schedule is taken once, when the
// controller is built; a newer one is read at the next start. Main thread only.
class DailyEventController : public IDailyEventController {
  public:
    static constexpr const char* kNegativePassedSteps = "passedSteps can not be negative {0}";
    static constexpr const char* kUnknownKind =
        "DailyEvent || The kind \"{0}\" of the current event is not in the kinds catalogue; "
        "the event stays closed.";
    static constexpr const char* kNoPositiveCycle =
        "DailyEvent || The schedule does not repeat with a positive cycle (starts not in "
        "order, or an event of no length); no event runs.";

    PEV_INJECT(DailyEventController, std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<DailyEventInitializer> dailyEventInitializer,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
               di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder);
    DailyEventController(std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
                         DailyEventEventData eventData,
                         std::shared_ptr<CoreDataModel> coreDataModel,
                         std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
                         std::shared_ptr<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder);
    DailyEventController(const DailyEventController&) = delete;
    DailyEventController& operator=(const DailyEventController&) = delete;

    void SetController(DailyEventManager* manager) { _dailyEventManager = manager; }
    void LoadData();

    const DailyEventEventData& EventData() const { return *_eventData; }
    // Looked up at every read.
    const daily_event::Event* CurrentEvent() const override { return &CurrentEventRef(); }
    const daily_event::Event& CurrentEventRef() const;
    // The start (Unix seconds) of the schedule's pass of the event at the clock's time, even
    // when the clock is before the saved event; 0 in a gap.
    std::int64_t ScheduledEventStartTime() const;
    // The clock stands before the start of the event the saved progress belongs to.
    bool IsClockBeforeSavedEvent() const;
    // The event after the current one ends: the next of the cycle, or blank in a gap.
    const daily_event::Event& NextEvent() const;
    const DailyEventType* CurrentEventType() const override;

    const DailyEventPlayerData& PlayerData() const override { return _playerData; }
    DailyEventPlayerData& MutablePlayerData() { return _playerData; }
    const DailyEventPlayerData& TempPlayerData() const { return _tempPlayerData; }

    bool LevelControl() const;
    bool IsEventAvailableForLevel(std::int32_t level) const;
    bool IsEventAvailable() const override;
    bool IsCurrentEventCompleted() const;
    bool IsCurrentStepCompleted() const;

    std::int32_t TempProgress() const { return _tempProgress; }
    void SetTempProgress(std::int32_t value) { _tempProgress = value; }
    bool TryIncreaseTempProgress(std::int32_t amount) override;
    void SaveTempProgress() override;
    void ResetTempProgress() override { _tempProgress = 0; }

    // Sets the live progress's kind to the current one, then stores `playerData` while the
    // event is available.
    void SaveData(const DailyEventPlayerData& playerData);
    void SaveData() override { SaveData(_playerData); }

    // Advances at most one step; the caller saves.
    void StepUp();
    // The gifts of the last `passedSteps` steps behind the current one (only those that
    // exist); throws std::out_of_range for a negative count.
    ConsumableData PassedStepsGifts(std::int32_t passedSteps) const;
    bool CheckEventFinished();
    void ResetTempData();
    void ResetData();
    void TestPopupDataChange() { testPopupDataChanged_.Invoke(); }
    // The test panel's change of the running event's kind: in this controller's copy of the
    // schedule only, never saved. False (nothing changes) when no event runs.
    bool SetCurrentEventTypeForTest(const std::string& eventTypeString);
    void SendDailyEventStartEvent();
    void SendDailyEventStepCompleted();
    // Until the current event ends, also in a later pass of the cycle; zero without an event.
    TimeSpan RemainingTime() const;
    // Until the end of the pass of `event` that is current or next at `now`.
    TimeSpan RemainingTimeOf(const daily_event::Event& event, const DateTime& now) const;

    EventSink<> OnValuesChange() { return onValuesChange_.AsSink(); }
    EventSink<> ProgressChange() { return progressChange_.AsSink(); }
    EventSink<> TestPopupDataChanged() { return testPopupDataChanged_.AsSink(); }
    EventSink<> OnDailyEventFinish() { return onDailyEventFinish_.AsSink(); }

  private:
    DateTime UtcNow() const;
    const daily_event::Event& ScheduledEventRef() const;
    DailyEventController(std::shared_ptr<IDateTimeNowProvider> dateTimeNowProvider,
                         std::shared_ptr<const DailyEventEventData> eventData,
                         std::shared_ptr<CoreDataModel> coreDataModel,
                         std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
                         std::shared_ptr<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder);
    void Start();
    StepNotice CurrentStepNotice() const;

    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<DailyEventDataModel> _dailyEventDataModel;
    // Without a catalogue no kind is known, so no event opens.
    std::shared_ptr<DailyEventTypesPlaceHolder> _dailyEventTypesPlaceHolder;
    std::shared_ptr<DailyEventDBPlayerData> _dailyEventDB;
    DailyEventManager* _dailyEventManager = nullptr;
    // Taken once: a newer schedule is read at the next start.
    std::shared_ptr<const DailyEventEventData> _eventData;
    bool _hasPositiveCycle = false;

    DailyEventPlayerData _playerData;
    DailyEventPlayerData _tempPlayerData;
    std::int32_t _tempProgress = 0;
    // Each unknown kind name is reported once.
    mutable std::set<std::string> _reportedUnknownKinds;

    Event<> onValuesChange_;
    Event<> progressChange_;
    Event<> testPopupDataChanged_;
    Event<> onDailyEventFinish_;
};

}  // namespace pev
