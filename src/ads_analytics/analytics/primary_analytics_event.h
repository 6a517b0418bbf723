#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/analytics/analytics_event_system.h"
#include "ads_analytics/analytics/i_default_parameter_provider.h"
#include "foundation/async/i_initialize_async.h"
#include "foundation/models/analytics_user_properties.h"
#include "platform/di/injection.h"
#include "platform/sdk/analytics.h"

namespace pev {

// The default back end (bound without an id), over the main analytics SDK. It is initialised
// exactly when the SDK starter is; every event is logged, but one sent before then is dropped,
// never queued. A present integer list gets the level defaults it lacks. Once the SDK has
// started, the foundation's user properties reach the SDK, and the deep-link ones are set
// again from the preferences.
class PrimaryAnalyticsEvent : public AnalyticsEventSystem {
  public:
    static constexpr const char* kEventLog = "<color=orange>AnalyticsEventLog - {0}</color>";
    static constexpr const char* kRevisionNumber = "RevisionNumber";
    static constexpr const char* kSubLevel = "SubLevel";

    PEV_INJECT(PrimaryAnalyticsEvent,
               di::WithId<"AnalyticsSdkInitializer", std::shared_ptr<IInitializeAsync>>
                   analyticsSdkInitializer,
               di::Optional<IDefaultParameterProvider> defaultParameterProvider);
    ~PrimaryAnalyticsEvent() override;

    bool IsInitialized() const override;
    void SendEvent(const EventData& eventData) override;

    // The SDK parameters of an event, in sending order, and the log text of them.
    std::vector<sdk::AnalyticsParameter> BuildParameters(const EventData& eventData,
                                                         std::string& logText) const;

  protected:
    void SetIsInitialized(bool) override {}
    tasks::Task<> InitializeInternalAsync() override;

  private:
    tasks::Task<> PlugInUserPropertiesAsync(std::weak_ptr<int> alive);

    std::shared_ptr<IInitializeAsync> _analyticsSdkInitializer;
    std::shared_ptr<IDefaultParameterProvider> _defaultParameterProvider;
    bool setterInstalled_ = false;
    AnalyticsUserProperties::Setter previousSetter_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace pev
