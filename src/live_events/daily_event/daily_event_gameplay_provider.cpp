#include "live_events/daily_event/daily_event_gameplay_provider.h"

#include <utility>

#include "platform/di/signal_bus.h"

namespace pev {

DailyEventGameplayProvider::DailyEventGameplayProvider(std::shared_ptr<di::SignalBus> signalBus)
    : _signalBus(std::move(signalBus)) {
    if (!_signalBus) return;
    collectSubscription_ =
        _signalBus->Subscribe<IPevSignalDailyEventGameplayEvents::DailyEventItemCollect>(
            [this](const IPevSignalDailyEventGameplayEvents::DailyEventItemCollect& s) {
                OnDailyEventItemCollect(s);
            });
}

DailyEventGameplayProvider::~DailyEventGameplayProvider() {
    Dispose();
}

void DailyEventGameplayProvider::Dispose() {
    collectSubscription_.Reset();
}

void DailyEventGameplayProvider::OnDailyEventItemCollect(
    const IPevSignalDailyEventGameplayEvents::DailyEventItemCollect& s) {
    ++_eventItemCollectCount;
    _dailyEventType = s.DailyEventType;
    _signalBus->Fire(
        IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount{_eventItemCollectCount});
}

void DailyEventGameplayProvider::SetDailyEventData() {}

}  // namespace pev
