/*
 * Counts collect signals from the bus during a level and passes the total on once. Each signal
 * goes through IncreaseEventCount, which raises the count, remembers the item's kind and fires the
 * new count on the same bus. SetDailyEventData later offers that count to the current kind, so it
 * has to be called after the last item is collected.
 */
#include "live_events/daily_event/daily_event_gameplay_provider.h"

#include <utility>

#include "platform/di/signal_bus.h"

namespace pev {

DailyEventGameplayProvider::DailyEventGameplayProvider(
    std::shared_ptr<di::SignalBus> signalBus, di::Optional<IDailyEventManager> dailyEventManager,
    di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder)
    : _signalBus(std::move(signalBus)),
      _dailyEventManager(std::move(dailyEventManager).Get()),
      _dailyEventTypesPlaceHolder(std::move(dailyEventTypesPlaceHolder).Get()) {
    // With no bus there is no subscription, so no signal reaches the count.
    if (!_signalBus) return;
    collectSubscription_ =
        _signalBus->Subscribe<IPevSignalDailyEventGameplayEvents::DailyEventItemCollect>(
            [this](const IPevSignalDailyEventGameplayEvents::DailyEventItemCollect& s) {
                IncreaseEventCount(s);
            });
}

DailyEventGameplayProvider::~DailyEventGameplayProvider() {
    Dispose();
}

void DailyEventGameplayProvider::Dispose() {
    collectSubscription_.Reset();
}

void DailyEventGameplayProvider::IncreaseEventCount(
    const IPevSignalDailyEventGameplayEvents::DailyEventItemCollect& s) {
    ++_eventItemCollectCount;
    _dailyEventTypeName = s.DailyEventType;
    // Looked up again for each item: an unknown name clears the kind left by the item before.
    _dailyEventType = _dailyEventTypesPlaceHolder
                          ? _dailyEventTypesPlaceHolder->GetEventObjectAsString(s.DailyEventType)
                          : nullptr;
    _signalBus->Fire(
        IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount{_eventItemCollectCount});
}

void DailyEventGameplayProvider::SetDailyEventData() {
    IDailyEventController* controller =
        _dailyEventManager ? _dailyEventManager->Controller() : nullptr;
    if (controller == nullptr || _handed) return;
    // Set before the kind is looked up, so a call that finds no current kind also uses up the
    // level's one hand-over.
    _handed = true;
    const ::pev::DailyEventType* current = controller->CurrentEventType();
    if (current == nullptr) return;
    // After two items of one kind and then one of another, this offers 3 of the last kind.
    current->TryIncreaseProgress(_dailyEventType, _dailyEventManager.get(), _eventItemCollectCount);
}

}  // namespace pev
