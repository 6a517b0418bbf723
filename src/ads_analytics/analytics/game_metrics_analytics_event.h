#pragma once

#include <memory>
#include <stdexcept>

#include "ads_analytics/analytics/analytics_event_system.h"
#include "ads_analytics/analytics/game_metrics_sdk_component.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

// The game-analytics back end (id "GameMetricsAnalyticsEvent"). Its SDK is called directly by
// the purchase and ad-revenue handlers; events cannot be sent through it.
class GameMetricsAnalyticsEvent : public AnalyticsEventSystem {
  public:
    static constexpr const char* kId = "GameMetricsAnalyticsEvent";
    static constexpr const char* kNotImplemented =
        "GameMetricsAnalyticsEvent.SendEvent is not implemented";

    PEV_INJECT(GameMetricsAnalyticsEvent, engine::Ref<GameMetricsSdkComponent> component)
        : component_(component) {}

    bool IsInitialized() const override { return initialized_; }
    // Throws std::logic_error: no producer may send here.
    void SendEvent(const EventData& eventData) override;

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    engine::Ref<GameMetricsSdkComponent> component_;
    bool initialized_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
