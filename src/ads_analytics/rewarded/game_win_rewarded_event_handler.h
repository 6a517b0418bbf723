#pragma once

#include <memory>

#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/event_data.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Reports each win-screen rewarded grant: the rewarded level-win attribution token and the
// earn-currency analytics signal, which the scene's currency handler reports.
class GameWinRewardedEventHandler {
  public:
    PEV_INJECT(GameWinRewardedEventHandler, std::shared_ptr<di::SignalBus> signalBus,
               std::shared_ptr<GameWinRewardedManager> gameWinRewardedManager,
               di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
                   attributionAnalyticsEvent);

  private:
    void OnGameWinRewardedSuccess(const std::string& source, const ConsumableData& consumableData,
                                  const EventListsData& eventListsData);

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<GameWinRewardedManager> _gameWinRewardedManager;
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalyticsEvent;
    Subscription subscription_;
};

}  // namespace pev
