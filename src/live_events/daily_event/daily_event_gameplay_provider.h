#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/win/i_win_chain_services.h"

namespace pev {

// The daily event's counter inside one level: counts the event items the player collects
// and announces each new count (the top bar shows it). The win chain hands the count to the
// running event through SetDailyEventData.
class DailyEventGameplayProvider : public di::IDisposable, public IDailyEventGameplayData {
  public:
    using Interfaces = di::TypeList<di::IDisposable, IDailyEventGameplayData>;

    PEV_INJECT(DailyEventGameplayProvider, std::shared_ptr<di::SignalBus> signalBus);
    ~DailyEventGameplayProvider() override;
    DailyEventGameplayProvider(const DailyEventGameplayProvider&) = delete;
    DailyEventGameplayProvider& operator=(const DailyEventGameplayProvider&) = delete;

    std::int32_t EventItemCollectCount() const override { return _eventItemCollectCount; }
    // The event type named by the last collected item; empty before the first.
    const std::string& DailyEventType() const { return _dailyEventType; }

    // Hands the count to the running event's progress. There is no daily-event manager in
    // the game yet, and without one there is nothing to hand it to.
    void SetDailyEventData() override;

    void Dispose() override;

  private:
    void OnDailyEventItemCollect(
        const IPevSignalDailyEventGameplayEvents::DailyEventItemCollect& s);

    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription collectSubscription_;
    std::int32_t _eventItemCollectCount = 0;
    std::string _dailyEventType;
};

}  // namespace pev
