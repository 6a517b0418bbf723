#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/level_end/i_level_end_services.h"
#include "ticks/win/i_win_chain_services.h"

namespace pev {

// The daily event's counter inside one level: counts the event items the player collects
// and announces each new count (the top bar shows it); the last collected item's kind
// decides. The win chain hands the count to the running event through SetDailyEventData.
class DailyEventGameplayProvider : public di::IDisposable, public IDailyEventGameplayData {
  public:
    using Interfaces = di::TypeList<di::IDisposable, IDailyEventGameplayData>;

    PEV_INJECT(DailyEventGameplayProvider, std::shared_ptr<di::SignalBus> signalBus,
               di::Optional<IDailyEventManager> dailyEventManager,
               di::Optional<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder);
    explicit DailyEventGameplayProvider(std::shared_ptr<di::SignalBus> signalBus)
        : DailyEventGameplayProvider(std::move(signalBus), {}, {}) {}
    ~DailyEventGameplayProvider() override;
    DailyEventGameplayProvider(const DailyEventGameplayProvider&) = delete;
    DailyEventGameplayProvider& operator=(const DailyEventGameplayProvider&) = delete;

    std::int32_t EventItemCollectCount() const override { return _eventItemCollectCount; }
    // The kind asset named by the last collected item; nullptr before the first and for a
    // name the catalogue does not hold.
    const ::pev::DailyEventType* DailyEventType() const { return _dailyEventType; }
    // The kind name the last collected item carried; empty before the first.
    const std::string& DailyEventTypeName() const { return _dailyEventTypeName; }

    // Offers the whole count, with the last collected kind, to the current kind; once per
    // level, so a repeated call cannot count the items twice. A missing kind is no event.
    void SetDailyEventData() override;
    void IncreaseEventCount(const IPevSignalDailyEventGameplayEvents::DailyEventItemCollect& s);

    void Dispose() override;

  private:
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<IDailyEventManager> _dailyEventManager;
    std::shared_ptr<DailyEventTypesPlaceHolder> _dailyEventTypesPlaceHolder;
    Subscription collectSubscription_;
    std::int32_t _eventItemCollectCount = 0;
    const ::pev::DailyEventType* _dailyEventType = nullptr;
    std::string _dailyEventTypeName;
    bool _handed = false;
};

}  // namespace pev
