#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "foundation/time_spent/game_play_session_time_spent_counter.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/event_data.h"
#include "ticks/start/level_end_carrier.h"
#include "ticks/win/i_win_chain_services.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Listens to the two level-design signals from its creation until it is disposed.
class LevelDesignEventSender : public di::IDisposable {
  public:
    explicit LevelDesignEventSender(std::shared_ptr<di::SignalBus> signalBus);
    ~LevelDesignEventSender() override = default;
    LevelDesignEventSender(const LevelDesignEventSender&) = delete;
    LevelDesignEventSender& operator=(const LevelDesignEventSender&) = delete;

    void Dispose() override;
    virtual void LevelFailEvent() = 0;
    virtual void LevelWinEvent() = 0;

  protected:
    std::shared_ptr<di::SignalBus> _signalBus;

  private:
    Subscription win_;
    Subscription fail_;
};

// The level's "LevelDesign" report on a win or a loss. A win also counts the won levels in
// the preference "Zoduru_Int" (inside the signal, so the win step reads the new count) and
// sends the level-count token. Lives with its level scene, so each level is reported once.
class Vared3ALevelDesignEventSender : public LevelDesignEventSender {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kEventName = "LevelDesign";
    static constexpr const char* kWonLevelsKey = "Zoduru_Int";

    PEV_INJECT(Vared3ALevelDesignEventSender, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<GamePlaySessionTimeSpentCounter> timeSpentCounter,
               di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndDataCarrier,
               std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
               std::shared_ptr<CrownManager> crownManager,
               di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
                   attributionAnalytics,
               std::shared_ptr<di::SignalBus> signalBus,
               di::Optional<IDailyEventGameplayData> dailyEventGameplayProvider);
    ~Vared3ALevelDesignEventSender() override;

    void LevelFailEvent() override;
    void LevelWinEvent() override;

    // The 64-bit parameters both reports start with.
    EventData::LongList LevelDesignLongParameters() const;

  private:
    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalytics;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<GamePlaySessionTimeSpentCounter> _timeSpentCounter;
    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<IDailyEventGameplayData> _dailyEventGameplayProvider;
};

}  // namespace pev
