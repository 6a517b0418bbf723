#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/sdk/ad_mediation.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/signals/event_data.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Reports what the ad service tells: a token for each closed interstitial and rewarded ad,
// and for each paid impression the banner token (banners), the attribution ad revenue, the
// monetization, ad-impression and revenue events and the game-metrics ad event. One per
// scene, listening while its scene's container lives.
class MediationEventHandler : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    static constexpr const char* kCurrency = "USD";
    static constexpr const char* kMonetizationEvent = "EventMonetization";
    static constexpr const char* kCustomAdImpressionEvent = "custom_ad_impression";
    static constexpr const char* kCustomRevenueEvent = "custom_revenue";
    static constexpr const char* kCustomRevenueD7Event = "custom_revenue_D7";
    static constexpr const char* kLog = "MediationEventHandler | ";

    PEV_INJECT(MediationEventHandler, std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
               di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
                   attributionAnalytics,
               std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<IInterstitialShowCondition> interstitialShowPerTime,
               std::shared_ptr<IAdsController> adsController);
    ~MediationEventHandler() override;

    void Dispose() override;

    void OnInterstitialShow();
    void OnRewardedShow();
    void OnInterstitialRevenuePaidEvent(const AdRevenueInfo& adRevenueInfo);
    void OnRewardedAdRevenuePaidEvent(const AdRevenueInfo& adRevenueInfo);
    void OnBannerAdRevenuePaid(const AdRevenueInfo& adRevenueInfo);

  private:
    void SubscribeEvents();
    // One paid impression; timeLag below 0 sends no "TimeLag", sendMonetization false none
    // of the monetization event at all.
    void ReportImpression(sdk::AdFormat format, const AdRevenueInfo& info, std::int64_t timeLag,
                          bool sendMonetization);
    void EventMonetization(const std::string& adType, const std::string& eventType,
                           std::int64_t timeLag);
    void AdImpressionEvent(const std::string& adFormat, const std::string& networkName, double ecpm,
                           const std::string& adUnit);
    void CustomAdImpressionEvent(const std::string& adFormat, const std::string& networkName,
                                 double ecpm, const std::string& adUnit,
                                 const std::string& networkPlacement, const std::string& sourceType,
                                 const std::string& waterfallinfo);
    void CustomRevenueEvent(const std::string& eventName, double ecpm,
                            const std::string& sourceType);
    void SendMonetizationEvent(EventData::StringList parameterList,
                               EventData::LongList parameterLongList);
    void SendToken(std::string EventTokenCollection::*token);
    static std::int32_t _playAttempt();

    std::shared_ptr<IAnalyticsEvent> _primaryAnalytics;
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalytics;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IInterstitialShowCondition> _interstitialShowPerTime;
    std::shared_ptr<IAdsController> _adsController;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
