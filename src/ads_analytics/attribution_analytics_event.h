#pragma once

#include <memory>

#include "ads_analytics/analytics/analytics_event_system.h"
#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// The attribution back end (id "AttributionAnalyticsEvent"), over the attribution SDK. It
// hands every event's token to the SDK at once, whatever its own state, with the revenue
// when the event names a currency; the token is not checked. Initialised once the
// attribution component has started.
class AttributionAnalyticsEvent : public AnalyticsEventSystem, public IAttributionAnalyticsEvent {
  public:
    using Interfaces = di::TypeList<IAnalyticsEvent, IAttributionAnalyticsEvent>;

    static constexpr const char* kLogPrefix = "Attribution | event: ";
    static constexpr const char* kInitialized = "AttributionAnalyticsEvent initialized.";
    static constexpr const char* kNoComponent =
        "AttributionAnalyticsEvent | No attribution component";

    PEV_INJECT(AttributionAnalyticsEvent, engine::Ref<AttributionSdkComponent> component,
               engine::Ref<EventTokenCollection> tokenCollection);

    bool IsInitialized() const override { return initialized_; }
    void SendEvent(const EventData& eventData) override;
    const EventTokenCollection& TokenCollection() const override;

  protected:
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override;

  private:
    engine::Ref<AttributionSdkComponent> component_;
    engine::Ref<EventTokenCollection> tokens_;
    bool initialized_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
