/*
 * Passes the stored deep-link segment on to three optional services. The constructor either
 * applies a segment already in the preferences or subscribes to the attribution component, whose
 * event leads to the same ApplyAll. That launches one detached coroutine per service; each reads
 * the preferences, waits for its service's start and then launches the load. The event carries no
 * data, so the segment has to be in the preferences by the time it is raised.
 */
#include "ads_analytics/middle_men/deep_link_middle_man.h"

#include <string>
#include <utility>

#include "foundation/async/task_extensions.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/analytics.h"

namespace pev {
namespace {

constexpr const char* kSegmentKey = AttributionSdkComponent::DEEP_LINK_USER_SEGMENT;
constexpr const char* kSourceKey = AttributionSdkComponent::DEEP_LINK_CAMPAIGN_SOURCE;
constexpr const char* kLabelProperty = "DeepLinkLabel";
constexpr const char* kSourceProperty = "DeepLinkCampaignSource";

// A closed store and an absent key both read as an empty string, so callers cannot tell them
// apart.
std::string Preference(const char* key) {
    return engine::Preferences::IsOpen() ? engine::Preferences::GetString(key, "") : "";
}

void Missing(const char* what) {
    engine::Debug::Log(std::string("DeepLinkMiddleMan | No ") + what +
                       ": its deep-link settings are skipped");
}

// Awaits a service's start when it has one; its failure is the routine's to report.
tasks::Task<> AwaitStart(tasks::Task<> start) {
    // An invalid task cannot be awaited, so the caller goes straight on to its load.
    if (start.valid()) co_await start;
}

}  // namespace

DeepLinkMiddleMan::DeepLinkMiddleMan(
    di::Optional<IInterstitialShowCondition> interstitialShowPerTime,
    di::Optional<RewardedAdsRemoteConfigManager> rewardedAds,
    di::Optional<IShopRewardsSegment> shopRewardsManager,
    engine::Ref<AttributionSdkComponent> attributionSdkComponent)
    : _interstitialShowPerTime(std::move(interstitialShowPerTime).Get()),
      _rewardedAds(std::move(rewardedAds).Get()),
      _shopRewardsManager(std::move(shopRewardsManager).Get()),
      _attributionSdkComponent(std::move(attributionSdkComponent)) {
    if (!_interstitialShowPerTime) Missing("interstitial pacing");
    if (!_rewardedAds) Missing("rewarded-ad settings");
    if (!_shopRewardsManager) Missing("shop rewards");
    // The key's presence decides, not its value: a stored empty segment is applied too.
    if (engine::Preferences::IsOpen() && engine::Preferences::HasKey(kSegmentKey)) {
        ApplyAll();
        return;
    }
    if (auto* component = _attributionSdkComponent.Get()) {
        deepLinkReceived_ = component->OnDeepLinkReceived([this] { OnDeeplinkReceived(); });
    } else {
        engine::Debug::LogWarning(
            "DeepLinkMiddleMan | No attribution component: no deep link will be applied");
    }
}

DeepLinkMiddleMan::~DeepLinkMiddleMan() {
    Dispose();
}

void DeepLinkMiddleMan::OnDeeplinkReceived() {
    ApplyAll();
}

void DeepLinkMiddleMan::ApplyAll() {
    TaskExtensions::FireAndForget(SetInterstitialData());
    TaskExtensions::FireAndForget(SetRewardedAdsData());
    TaskExtensions::FireAndForget(SetShopRewardsData());
}

tasks::Task<> DeepLinkMiddleMan::SetInterstitialData() {
    // Both values are read before the wait, so a preference written during it does not change what
    // this call applies.
    const std::string segment = Preference(kSegmentKey);
    const std::string source = Preference(kSourceKey);
    // The local copy keeps the service alive across the wait, and only locals are used after it,
    // so the rest of the coroutine does not depend on this object still existing.
    auto gate = _interstitialShowPerTime;
    if (!gate) co_return;
    auto started = AwaitStart(gate->InitializeTask());
    co_await started;
    engine::Debug::Log(kSegmentLog + segment);
    // The load is detached, so the user properties go out without waiting for its result.
    TaskExtensions::FireAndForget(gate->LoadData(segment));
    auto analytics = sdk::IMainAnalytics::Instance();
    analytics->SetUserProperty(kLabelProperty, segment);
    analytics->SetUserProperty(kSourceProperty, source);
}

tasks::Task<> DeepLinkMiddleMan::SetRewardedAdsData() {
    const std::string segment = Preference(kSegmentKey);
    auto rewarded = _rewardedAds;
    if (!rewarded) co_return;
    auto started = AwaitStart(rewarded->InitializeTask());
    co_await started;
    TaskExtensions::FireAndForget(rewarded->LoadData(segment));
}

tasks::Task<> DeepLinkMiddleMan::SetShopRewardsData() {
    const std::string segment = Preference(kSegmentKey);
    auto shopRewards = _shopRewardsManager;
    if (!shopRewards) co_return;
    auto started = AwaitStart(shopRewards->InitializeTask());
    co_await started;
    TaskExtensions::FireAndForget(shopRewards->LoadData(segment));
}

void DeepLinkMiddleMan::Dispose() {
    // Ends the listening only; coroutines already launched run on.
    deepLinkReceived_.Reset();
}

}  // namespace pev
