/*
 * Turns two notifications of the win streak system controller into analytics output. Construct
 * stores the collaborators and subscribes; from then on a finished level sends an event built from
 * the current models, and earned currency is fired as a signal on the bus. Dispose ends both
 * subscriptions.
 */
#include "live_events/win_streak/analytics/win_streak_event_handler.h"

#include <utility>

#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "startup/signals/analytics_signals.h"

namespace pev {

void WinStreakEventHandler::Construct(
    std::shared_ptr<WinStreakSystemController> winStreakSystemController,
    std::shared_ptr<WinStreakDataController> winStreakDataController,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<IDateTimeNowProvider> dateTimeManager,
    std::shared_ptr<IAnalyticsEvent> analyticsEvent, std::shared_ptr<di::SignalBus> signalBus) {
    _winStreakSystemController = std::move(winStreakSystemController);
    _winStreakDataController = std::move(winStreakDataController);
    _coreDataModel = std::move(coreDataModel);
    _winStreakDataModel = std::move(winStreakDataModel);
    _dateTimeManager = std::move(dateTimeManager);
    _analyticsEvent = std::move(analyticsEvent);
    _signalBus = std::move(signalBus);
    // Without the system controller there is nothing to listen to, so the handler stays idle.
    if (!_winStreakSystemController) return;
    // The callbacks capture this, so the subscriptions must not outlive the handler. They are made
    // last, when every member they use is already set.
    levelFinished_ = _winStreakSystemController->OnLevelFinishSendWinStreakEventAction.Subscribe(
        [this] { SendWinStreakEvent(); });
    earned_ = _winStreakSystemController->OnWinStreakEarnVirtualCurrencyAction.Subscribe(
        [this](const std::string& source, const ConsumableData& data, const EventListsData& lists) {
            SendWinStreakEarnVirtualCurrencyEvent(source, data, lists);
        });
}

void WinStreakEventHandler::Dispose() {
    // Resetting both subscriptions stops further callbacks into this object.
    levelFinished_.Reset();
    earned_.Reset();
}

void WinStreakEventHandler::SendWinStreakEvent() {
    if (!_analyticsEvent || !_coreDataModel || !_winStreakDataModel) return;
    // Monday 1 to Sunday 7 of the UTC date.
    const int weekday = static_cast<int>(_dateTimeManager->UtcNow().DayOfWeek());
    // DayOfWeek counts from Sunday as 0, so Sunday is moved to the end of the week: 0 becomes 7,
    // while Wednesday stays 3.
    const std::int64_t days = weekday == 0 ? 7 : weekday;
    // Read once, so that the reported step and the next reward derived from it belong to the same
    // progress.
    const int progress = _winStreakDataModel->Progress();
    // The values are read while the callback runs, so the event shows the state at that moment; a
    // change made afterwards is not in it.
    EventData::LongList ints{
        {AnalyticsNames::kLevelParameter, _coreDataModel->CurrentLevel()},
        {AnalyticsNames::kLevelNameParameter, 0},
        {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
        {"SubLevel", _coreDataModel->CurrentLevelSubLevels()},
        {"WinStreakCycle", _winStreakDataModel->SystemCycleCount()},
        {"WinStreakDays", days},
        {"WinStreakMaxStep", _winStreakDataController->GetLastTotalStreakCount()},
        {"WinStreakStep", progress},
        {"WinStreakBaloon", _winStreakDataModel->Life()},
        {"WinStreakNextReward", _winStreakDataController->GetNextTotalStreakCount(progress)}};
    EventData::StringList strings{
        {"WinStreakName", _winStreakDataController->GetWinStreakEventName()}};
    // The event has no value for its last argument, hence nullopt; the lists are moved because
    // they are not used again.
    _analyticsEvent->SendEvent(
        EventData(kEventName, std::move(strings), std::move(ints), std::nullopt));
}

void WinStreakEventHandler::SendWinStreakEarnVirtualCurrencyEvent(
    const std::string& source, const ConsumableData& consumableData,
    const EventListsData& eventListsData) {
    // This path needs the bus alone, so it works even when the models or the analytics service are
    // absent.
    if (!_signalBus) return;
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = source;
    // The callback lends its data by reference, so the signal is given the result of Copy and its
    // own assigned lists.
    earned.ConsumableData = consumableData.Copy();
    earned.EventListsData = eventListsData;
    _signalBus->Fire(earned);
}

}  // namespace pev
