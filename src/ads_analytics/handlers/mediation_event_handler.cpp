/*
 * Spreads each ad notice from the ads controller over the analytics, attribution and game metrics
 * services. Shown notices send only an attribution token, while revenue notices go through
 * ReportImpression, which builds the whole set of reports from one AdRevenueInfo. The three
 * revenue handlers differ in the format they pass, the time lag and whether the monetization event
 * is sent. Level data is read from the core data model when each event is built, so nothing about
 * an ad is remembered between notices.
 */
#include "ads_analytics/handlers/mediation_event_handler.h"

#include <utility>

#include "ads_analytics/interstitial/interstitial_show_per_time.h"
#include "gameplay/level/gameplay_data_model.h"
#include "platform/engine/debug.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"

namespace pev {

namespace {
using Names = sdk::IMainAnalytics;
}  // namespace

MediationEventHandler::MediationEventHandler(
    std::shared_ptr<IAnalyticsEvent> primaryAnalytics,
    di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
        attributionAnalytics,
    std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<IInterstitialShowCondition> interstitialShowPerTime,
    std::shared_ptr<IAdsController> adsController)
    : _primaryAnalytics(std::move(primaryAnalytics)),
      _attributionAnalytics(attributionAnalytics.Get()),
      _coreDataModel(std::move(coreDataModel)),
      _interstitialShowPerTime(std::move(interstitialShowPerTime)),
      _adsController(std::move(adsController)) {
    SubscribeEvents();
}

// The handlers call into this object: stop listening before it goes.
MediationEventHandler::~MediationEventHandler() {
    Dispose();
}

std::int32_t MediationEventHandler::_playAttempt() {
    // The attempt is a static value of the gameplay model, read afresh for each report.
    return GameplayDataModel::PlayAttempt;
}

void MediationEventHandler::SubscribeEvents() {
    // Without a controller there is nothing to listen to, and the object stays idle.
    if (!_adsController) return;
    subscriptions_ += _adsController->OnInterstitialRevenuePaid().Subscribe(
        [this](const AdRevenueInfo& info) { OnInterstitialRevenuePaidEvent(info); });
    subscriptions_ +=
        _adsController->OnInterstitialAdShown().Subscribe([this] { OnInterstitialShow(); });
    subscriptions_ += _adsController->OnRewardedRevenuePaid().Subscribe(
        [this](const AdRevenueInfo& info) { OnRewardedAdRevenuePaidEvent(info); });
    subscriptions_ += _adsController->OnRewardedAdShown().Subscribe([this] { OnRewardedShow(); });
    subscriptions_ += _adsController->OnBannerAdRevenuePaid().Subscribe(
        [this](const AdRevenueInfo& info) { OnBannerAdRevenuePaid(info); });
}

void MediationEventHandler::Dispose() {
    // The destructor calls this too, so it can run twice; the second time the bag is already
    // empty.
    subscriptions_.Clear();
}

void MediationEventHandler::SendToken(std::string EventTokenCollection::*token) {
    // The caller passes a pointer to a member of the token collection, and the token's text is
    // looked up only now. One function can thus send any token in the collection.
    _attributionAnalytics->SendEvent(EventData(_attributionAnalytics->TokenCollection().*token));
}

void MediationEventHandler::OnInterstitialShow() {
    SendToken(&EventTokenCollection::AdsShow);
}

void MediationEventHandler::OnRewardedShow() {
    SendToken(&EventTokenCollection::RewardedShow);
}

void MediationEventHandler::OnInterstitialRevenuePaidEvent(const AdRevenueInfo& adRevenueInfo) {
    // The time lag exists only for the time-based gate; under another gate the monetization
    // event is left out altogether.
    auto* perTime = _adsController ? dynamic_cast<InterstitialShowPerTime*>(
                                         _adsController->InterstitialShowCondition().get())
                                   : nullptr;
    // The cast drops any fraction, so a lag of 42.9 would be reported as 42. The value -1 stands
    // for no lag, which EventMonetization leaves out of the event.
    const std::int64_t timeLag =
        perTime ? static_cast<std::int64_t>(perTime->GetCalculatedAdsTime()) : -1;
    ReportImpression(sdk::AdFormat::Interstitial, adRevenueInfo, timeLag, perTime != nullptr);
}

void MediationEventHandler::OnRewardedAdRevenuePaidEvent(const AdRevenueInfo& adRevenueInfo) {
    // Rewarded ads have no lag to report, but their monetization event is still sent, unlike that
    // of an interstitial under another gate.
    ReportImpression(sdk::AdFormat::Rewarded, adRevenueInfo, -1, true);
}

void MediationEventHandler::OnBannerAdRevenuePaid(const AdRevenueInfo& adRevenueInfo) {
    // No banner shown notice is subscribed to here, so the banner's show token goes out with its
    // revenue, once per paid impression.
    SendToken(&EventTokenCollection::Banner_Show);
    ReportImpression(sdk::AdFormat::Banner, adRevenueInfo, -1, true);
}

// One call makes one attribution record, one game metrics entry and a group of primary analytics
// events: five with the monetization event, four without it. The same revenue figure goes into
// each report that carries an amount.
void MediationEventHandler::ReportImpression(sdk::AdFormat format, const AdRevenueInfo& info,
                                             std::int64_t timeLag, bool sendMonetization) {
    const std::string word = sdk::AdFormatName(format);
    engine::Debug::LogFormat(
        "{}{} revenue {} country {} network {} network placement {} creative {} placement {}", kLog,
        word, info.Revenue, info.CountryCode, info.NetworkName, info.NetworkPlacement,
        info.CreativeIdentifier, info.Placement);

    sdk::AttributionAdRevenue revenue;
    revenue.source = sdk::IAdMediation::Instance()->AttributionAdRevenueSource();
    revenue.amount = info.Revenue;
    // No conversion takes place anywhere in this class: amounts go out as received and are
    // labelled with kCurrency.
    revenue.currency = kCurrency;
    revenue.network = info.NetworkName;
    revenue.unit = info.AdUnitIdentifier;
    revenue.placement = info.Placement;
    sdk::IAttribution::Instance()->TrackAdRevenue(revenue);

    // The placement is passed as the event type, so that is what ParameterEventType holds in the
    // monetization event.
    if (sendMonetization) EventMonetization(word, info.Placement, timeLag);
    AdImpressionEvent(word, info.NetworkName, info.Revenue, info.AdUnitIdentifier);
    CustomAdImpressionEvent(word, info.NetworkName, info.Revenue, info.AdUnitIdentifier,
                            info.NetworkPlacement, info.Placement, info.Waterfall);
    CustomRevenueEvent(kCustomRevenueEvent, info.Revenue, info.Placement);
    // The same amount is sent again under a second event name, so adding the two events together
    // would count the revenue twice.
    CustomRevenueEvent(kCustomRevenueD7Event, info.Revenue, info.Placement);

    // Whatever is neither interstitial nor rewarded is counted as a banner, so a new ad format
    // needs its own case here.
    const auto adType = format == sdk::AdFormat::Interstitial ? sdk::GameMetricsAdType::Interstitial
                        : format == sdk::AdFormat::Rewarded ? sdk::GameMetricsAdType::RewardedVideo
                                                            : sdk::GameMetricsAdType::Banner;
    sdk::IGameMetrics::Instance()->AddAdEvent(sdk::GameMetricsAdAction::Show, adType,
                                              info.NetworkName, info.Placement);
}

void MediationEventHandler::EventMonetization(const std::string& adType,
                                              const std::string& eventType, std::int64_t timeLag) {
    EventData::StringList texts{{"ParameterAdType", adType}, {"ParameterEventType", eventType}};
    // PlayAttempt is raised by one for the report, so a stored 0 is sent as attempt 1. It is
    // widened to 64 bits before the addition, so the sum cannot overflow.
    EventData::LongList longs{{Names::kParameterLevel, _coreDataModel->CurrentLevel()},
                              {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
                              {"LevelPlayAttempt", std::int64_t{_playAttempt()} + 1},
                              {"SubLevel", _coreDataModel->CurrentLevelSubLevels()},
                              {Names::kParameterLevelName, 0}};
    // A lag of 0 is a real value and is sent; only a negative one leaves the parameter out, while
    // the event itself still goes.
    if (timeLag >= 0) longs.emplace_back("TimeLag", timeLag);
    SendMonetizationEvent(std::move(texts), std::move(longs));
}

void MediationEventHandler::SendMonetizationEvent(EventData::StringList parameterList,
                                                  EventData::LongList parameterLongList) {
    _primaryAnalytics->SendEvent(EventData(kMonetizationEvent, std::move(parameterList),
                                           std::move(parameterLongList), std::nullopt));
}

void MediationEventHandler::AdImpressionEvent(const std::string& adFormat,
                                              const std::string& networkName, double ecpm,
                                              const std::string& adUnit) {
    // This event carries no level data, so its list of integers is absent. The ecpm argument is
    // the impression's revenue, passed on unscaled as the value.
    _primaryAnalytics->SendEvent(EventData(
        Names::kEventAdImpression,
        EventData::StringList{
            {Names::kParameterAdPlatform, sdk::IAdMediation::Instance()->AnalyticsAdPlatform()},
            {Names::kParameterAdSource, networkName},
            {Names::kParameterAdUnitName, adUnit},
            {Names::kParameterAdFormat, adFormat},
            {Names::kParameterCurrency, kCurrency}},
        std::nullopt, EventData::DoubleList{{Names::kParameterValue, ecpm}}));
}

void MediationEventHandler::CustomAdImpressionEvent(const std::string& adFormat,
                                                    const std::string& networkName, double ecpm,
                                                    const std::string& adUnit,
                                                    const std::string& networkPlacement,
                                                    const std::string& sourceType,
                                                    const std::string& waterfallinfo) {
    // The version comes from the injected show condition, not from the gate the controller holds,
    // which OnInterstitialRevenuePaidEvent looks at. It is attached for all ad formats, and is 0
    // when no condition was injected.
    const int dataVersion = _interstitialShowPerTime ? _interstitialShowPerTime->DataVersion() : 0;
    _primaryAnalytics->SendEvent(EventData(
        kCustomAdImpressionEvent,
        EventData::StringList{
            {Names::kParameterAdPlatform, sdk::IAdMediation::Instance()->AnalyticsAdPlatform()},
            {Names::kParameterAdSource, networkName},
            {Names::kParameterAdFormat, adFormat},
            {Names::kParameterCurrency, kCurrency},
            {Names::kParameterAdUnitName, adUnit},
            {"NetworkPlacement", networkPlacement},
            {"SourceType", sourceType},
            {"Waterfall", waterfallinfo}},
        EventData::LongList{{Names::kParameterLevel, _coreDataModel->CurrentLevel()},
                            {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
                            {Names::kParameterLevelName, 0},
                            {"SubLevel", _coreDataModel->CurrentLevelSubLevels()},
                            {"data_version", dataVersion}},
        EventData::DoubleList{{Names::kParameterValue, ecpm}}));
}

void MediationEventHandler::CustomRevenueEvent(const std::string& eventName, double ecpm,
                                               const std::string& sourceType) {
    // Both custom revenue events are built here and differ only in name. SourceType receives the
    // ad's placement, while Source is fixed to mark the revenue as coming from ads.
    _primaryAnalytics->SendEvent(EventData(
        eventName,
        EventData::StringList{
            {"Source", "ad"}, {Names::kParameterCurrency, kCurrency}, {"SourceType", sourceType}},
        EventData::LongList{{Names::kParameterLevel, _coreDataModel->CurrentLevel()},
                            {"RevisionNumber", _coreDataModel->CurrentLevelRevision()},
                            {Names::kParameterLevelName, 0},
                            {"SubLevel", _coreDataModel->CurrentLevelSubLevels()}},
        EventData::DoubleList{{Names::kParameterValue, ecpm}}));
}

}  // namespace pev
