/*
 * Reports the start and the completion of daily event steps as analytics events that differ in
 * their status text. The constructor subscribes to the controller's two notices, and each handler
 * combines the notice with the current level data and the weekday. The handlers are linked through
 * the daily event data model: a start writes its level there, and a completion reads it back to
 * work out how many levels were played.
 */
#include "ads_analytics/handlers/daily_event_analytics_event_handler.h"

#include <utility>

#include "platform/base/date_time.h"
#include "platform/base/device_clock.h"
#include "platform/sdk/analytics.h"

namespace pev {

namespace {
using Names = sdk::IMainAnalytics;
}  // namespace

DailyEventAnalyticsEventHandler::DailyEventAnalyticsEventHandler(
    std::shared_ptr<IAnalyticsEvent> primaryAnalytics, std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
    std::shared_ptr<IDailyEventManager> dailyEventManager)
    : _primaryAnalytics(std::move(primaryAnalytics)),
      _coreDataModel(std::move(coreDataModel)),
      _dailyEventDataModel(std::move(dailyEventDataModel)),
      _dailyEventManager(std::move(dailyEventManager)) {
    // The manager owns one controller for the app's life; it is read once.
    IDailyEventController* controller =
        _dailyEventManager ? _dailyEventManager->Controller() : nullptr;
    // Without a manager or a controller the object stays idle, and Dispose then has only empty
    // subscriptions to reset.
    if (!controller) return;
    start_ = controller->OnDailyEventStart().Subscribe(
        [this](const IDailyEventController::StepNotice& n) { DailyEventStartEvent(n); });
    complete_ = controller->OnDailyEventStepComplete().Subscribe(
        [this](const IDailyEventController::StepNotice& n) { DailyEventStepCompleted(n); });
}

DailyEventAnalyticsEventHandler::~DailyEventAnalyticsEventHandler() {
    // The lambdas capture this, so both subscriptions are ended before the members go.
    Dispose();
}

void DailyEventAnalyticsEventHandler::Dispose() {
    start_.Reset();
    complete_.Reset();
}

std::int64_t DailyEventAnalyticsEventHandler::DailyEventDay() {
    // The index runs from 0 for Monday to 6 for Sunday, so a Wednesday gives 2 + 1 = 3.
    return LocalDayIndexWhenMondayIs0(DeviceClock::Now()) + 1;
}

void DailyEventAnalyticsEventHandler::DailyEventStartEvent(
    const IDailyEventController::StepNotice& notice) {
    // The level stored comes from the notice, while the one reported below comes from the core
    // data model. It is kept in the shared model, not in this object, so a completion handled by a
    // later instance can still use it.
    _dailyEventDataModel->SetEventStartLevel(notice.level);
    _primaryAnalytics->SendEvent(
        EventData(kEventName,
                  EventData::StringList{{"DailyEventName", notice.eventTypeName},
                                        {"DailyEventStatus", "Start"}},
                  EventData::LongList{{Names::kParameterLevel, _coreDataModel->CurrentLevel()},
                                      {Names::kParameterLevelName, 0},
                                      {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
                                      {"SubLevel", _coreDataModel->CurrentLevelSubLevels()},
                                      {"DailyEventStage", notice.stepIndex},
                                      {"DailyEventTargetAmount", notice.targetAmount},
                                      {"DailyEventDays", DailyEventDay()}},
                  std::nullopt));
}

void DailyEventAnalyticsEventHandler::DailyEventStepCompleted(
    const IDailyEventController::StepNotice& notice) {
    // Read once, so the reported level and the level difference below agree. With a start stored
    // at level 12 and a current level of 15, the completed amount is 15 - 12 = 3. If no start was
    // handled first, the difference is taken from whatever the model already holds.
    const std::int64_t level = _coreDataModel->CurrentLevel();
    _primaryAnalytics->SendEvent(EventData(
        kEventName,
        EventData::StringList{{"DailyEventName", notice.eventTypeName},
                              {"DailyEventStatus", "Complete"}},
        EventData::LongList{
            {Names::kParameterLevelName, 0},
            {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
            {"SubLevel", _coreDataModel->CurrentLevelSubLevels()},
            {Names::kParameterLevel, level},
            {"DailyEventStage", notice.stepIndex},
            {"DailyEventTargetAmount", notice.targetAmount},
            {"DailyEventCompletedLevelAmount", level - _dailyEventDataModel->EventStartLevel()},
            {"DailyEventDays", DailyEventDay()}},
        std::nullopt));
}

}  // namespace pev
