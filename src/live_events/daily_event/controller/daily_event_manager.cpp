/*
 * Keeps the saved progress tied to the kind of event now running. Both constructors end in Start,
 * which registers this manager with the controller, subscribes to the day change if a listener was
 * given, and runs the check once at once. The check edits the controller's own player data through
 * a reference, then saves it, clears the temporary data and tells the subscribers, in that order.
 * Dispose ends the day subscription.
 */
#include "live_events/daily_event/controller/daily_event_manager.h"

#include <utility>

namespace pev {

DailyEventManager::DailyEventManager(std::shared_ptr<di::IInstantiator> instantiator,
                                     di::Optional<DayChangeListenerUtc> dayChangeListenerUtc)
    : _dailyEventController(instantiator->Instantiate<::pev::DailyEventController>()) {
    Start(dayChangeListenerUtc.Get().get());
}

DailyEventManager::DailyEventManager(std::shared_ptr<::pev::DailyEventController> controller,
                                     DayChangeListenerUtc* dayChangeListenerUtc)
    : _dailyEventController(std::move(controller)) {
    Start(dayChangeListenerUtc);
}

DailyEventManager::~DailyEventManager() {
    Dispose();
}

void DailyEventManager::Start(DayChangeListenerUtc* dayChangeListenerUtc) {
    _dailyEventController->SetController(this);
    // Without a listener the check runs only at start-up and when OnEventChangeResetPlayerData is
    // called directly.
    if (dayChangeListenerUtc)
        dayChanged_ = dayChangeListenerUtc->DayChanged().Subscribe(
            [this] { OnEventChangeResetPlayerData(); });
    OnEventChangeResetPlayerData();
}

void DailyEventManager::Dispose() {
    // The subscribed lambda holds a bare this, so the subscription must not outlive the manager;
    // the destructor comes through here too.
    dayChanged_.Reset();
}

std::optional<std::string> DailyEventManager::CurrentDailyEventItemKind() const {
    if (!_dailyEventController->IsEventAvailable()) return std::nullopt;
    return _dailyEventController->CurrentEventRef().eventTypeString;
}

void DailyEventManager::OnEventChangeResetPlayerData() {
    ::pev::DailyEventController& controller = *_dailyEventController;
    DailyEventPlayerData& data = controller.MutablePlayerData();
    // The clock went back before the saved event: it is neither restarted nor reset.
    if (controller.IsClockBeforeSavedEvent()) return;
    const std::string& kind = controller.CurrentEventRef().eventTypeString;
    const std::int64_t start = controller.ScheduledEventStartTime();
    // Ordinal; a progress without a kind (an empty name) differs from every kind.
    if (!data.currentEvent.empty() && data.currentEvent == kind) {
        if (data.eventStartTime <= 0) data.eventStartTime = start;  // a save of before
        return;
    }
    // Progress 7 at step 2 of one kind becomes 0 at step 0 when another kind is current.
    data.currentProgress = 0;
    data.currentStep = 0;
    data.hasPopupViewed = false;
    data.currentEvent = kind;
    data.eventStartTime = start;
    controller.SaveData(data);
    controller.ResetTempData();
    // Raised last, so a subscriber that reads the controller finds the new kind already saved.
    onPlayerDataReset_.Invoke();
}

}  // namespace pev
