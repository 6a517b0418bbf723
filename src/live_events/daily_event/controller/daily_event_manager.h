#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/network_time/day_change_listener_utc.h"
#include "gameplay/board/i_daily_event_item_kind_provider.h"
#include "live_events/daily_event/controller/daily_event_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// Owns the daily event's controller for the app session and starts the player's progress
// afresh when the current event's kind differs from the kind the progress belongs to: at
// start-up and at every UTC day change.
class DailyEventManager : public IDailyEventManager,
                          public IDailyEventItemKindProvider,
                          public di::IDisposable {
  public:
    using Interfaces =
        di::TypeList<IDailyEventManager, IDailyEventItemKindProvider, di::IDisposable>;

    PEV_INJECT(DailyEventManager, std::shared_ptr<di::IInstantiator> instantiator,
               di::Optional<DayChangeListenerUtc> dayChangeListenerUtc);
    // For a controller made elsewhere.
    DailyEventManager(std::shared_ptr<::pev::DailyEventController> controller,
                      DayChangeListenerUtc* dayChangeListenerUtc);
    ~DailyEventManager() override;
    DailyEventManager(const DailyEventManager&) = delete;
    DailyEventManager& operator=(const DailyEventManager&) = delete;

    IDailyEventController* Controller() override { return _dailyEventController.get(); }
    ::pev::DailyEventController& DailyEventController() { return *_dailyEventController; }
    const daily_event::Event& CurrentEvent() const {
        return _dailyEventController->CurrentEventRef();
    }

    // The kind name event items carry while the event is open; none otherwise.
    std::optional<std::string> CurrentDailyEventItemKind() const override;

    void OnEventChangeResetPlayerData();
    EventSink<> OnPlayerDataReset() { return onPlayerDataReset_.AsSink(); }

    // Nothing assigns it: the level at which the target popup would show on its own.
    std::int32_t DailyEventOpeningLevel = 0;

    void Dispose() override;

  private:
    void Start(DayChangeListenerUtc* dayChangeListenerUtc);

    std::shared_ptr<::pev::DailyEventController> _dailyEventController;
    Subscription dayChanged_;
    Event<> onPlayerDataReset_;
};

}  // namespace pev
