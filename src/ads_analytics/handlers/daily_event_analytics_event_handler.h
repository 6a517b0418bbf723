#pragma once

#include <cstdint>
#include <memory>

#include "foundation/models/core_data_model.h"
#include "foundation/models/daily_event_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "startup/signals/event_data.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// "DailyEvents" for each step of the daily event that starts or completes while the map is
// loaded. A start remembers its level, so a completion reports the levels it took.
class DailyEventAnalyticsEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kEventName = "DailyEvents";

    PEV_INJECT(DailyEventAnalyticsEventHandler, std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<DailyEventDataModel> dailyEventDataModel,
               std::shared_ptr<IDailyEventManager> dailyEventManager);
    ~DailyEventAnalyticsEventHandler() override;
    DailyEventAnalyticsEventHandler(const DailyEventAnalyticsEventHandler&) = delete;
    DailyEventAnalyticsEventHandler& operator=(const DailyEventAnalyticsEventHandler&) = delete;

    void Dispose() override;

    void DailyEventStartEvent(const IDailyEventController::StepNotice& notice);
    void DailyEventStepCompleted(const IDailyEventController::StepNotice& notice);

    // The weekday of the device's local date, 1 (Monday) to 7 (Sunday).
    static std::int64_t DailyEventDay();

  private:
    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<DailyEventDataModel> _dailyEventDataModel;
    std::shared_ptr<IDailyEventManager> _dailyEventManager;
    Subscription start_;
    Subscription complete_;
};

// Bound beside the level-design sender so that the level scene's container owns and ends
// it; it reports nothing of its own.
class DailyEventLevelDesignEvent : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    DailyEventLevelDesignEvent() = default;
    void Dispose() override {}
};

}  // namespace pev
