/*
 * Declares an object that is built empty and receives its collaborators later through Construct,
 * so the send methods have no data source and no event sink to work with before that call.
 * Everything it is given is held by shared ownership and so stays alive at least as long as the
 * handler keeps it. The two subscriptions are members too, which ties their lifetime to this
 * object.
 */
#pragma once

#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/win_streak_data_model.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/event.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/event_data.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// Forward declarations are enough here, because the header only holds shared pointers to these
// two; code that calls into them has to include their headers.
class WinStreakDataController;
class WinStreakSystemController;

// Reports the win streak to analytics: the run's state after every counted level result,
// and every granted claim as earned currency.
class WinStreakEventHandler {
  public:
    static constexpr const char* kEventName = "WinStreak";

    WinStreakEventHandler() = default;
    // Copying is barred, so the subscriptions below belong to exactly one handler.
    WinStreakEventHandler(const WinStreakEventHandler&) = delete;
    WinStreakEventHandler& operator=(const WinStreakEventHandler&) = delete;

    void Construct(std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<IDateTimeNowProvider> dateTimeManager,
                   std::shared_ptr<IAnalyticsEvent> analyticsEvent,
                   std::shared_ptr<di::SignalBus> signalBus);
    void Dispose();

    void SendWinStreakEvent();
    void SendWinStreakEarnVirtualCurrencyEvent(const std::string& source,
                                               const ConsumableData& consumableData,
                                               const EventListsData& eventListsData);

  private:
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<IDateTimeNowProvider> _dateTimeManager;
    std::shared_ptr<IAnalyticsEvent> _analyticsEvent;
    std::shared_ptr<di::SignalBus> _signalBus;
    // A default-constructed handler holds both subscriptions empty.
    Subscription levelFinished_;
    Subscription earned_;
};

}  // namespace pev
