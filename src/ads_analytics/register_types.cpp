/*
 * Introduces the ads and analytics components and data assets to the injection registry by text
 * name. Five of the nine types registered directly here also list fields, each pairing a text name
 * with a member pointer, so the registry can reach a member by its name. The other four give their
 * type name alone. No field gets a value here; only the way to reach it is recorded. The last call
 * hands over to the rewarded-button code for its own types.
 */
#include "ads_analytics/register_types.h"

#include "ads_analytics/analytics/game_metrics_sdk_component.h"
#include "ads_analytics/attribution/attribution_sdk_component.h"
#include "ads_analytics/handlers/empty_level_start_tick.h"
#include "ads_analytics/interstitial/ad_timer_text_counter.h"
#include "ads_analytics/mediation/mediation_ads_controller.h"
#include "ads_analytics/middle_men/ad_sound_controller_from_player_settings.h"
#include "ads_analytics/middle_men/gameplay_duration_counter.h"
#include "ads_analytics/rewarded/rewarded_ad_buttons.h"
#include "platform/di/injectable_registry.h"
#include "startup/ads/rewarded_button_controller.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {

// Nothing is discovered by itself: a new type needs its own call, and a new member its own Field()
// line, before the registry learns of it through this function.
void RegisterAdsAnalyticsTypes() {
    // The text in Field() is separate from the C++ identifier. Renaming a member forces a change
    // to the pointer only; changing the text changes the name the registry knows.
    di::RegisterComponent<AttributionSdkComponent>("AttributionSdkComponent")
        .Field("appToken", &AttributionSdkComponent::appToken)
        .Field("environment", &AttributionSdkComponent::environment)
        .Field("logLevel", &AttributionSdkComponent::logLevel)
        .Field("sendInBackground", &AttributionSdkComponent::sendInBackground)
        .Field("launchDeferredDeeplink", &AttributionSdkComponent::launchDeferredDeeplink)
        .Field("eventBuffering", &AttributionSdkComponent::eventBuffering)
        .Field("needsCost", &AttributionSdkComponent::needsCost)
        .Field("startManually", &AttributionSdkComponent::startManually)
        .Field("deepLinkPrefix", &AttributionSdkComponent::deepLinkPrefix);
    // With no Field() lines, members of this component stay unknown to the registry through this
    // call.
    di::RegisterComponent<GameMetricsSdkComponent>("GameMetricsSdkComponent");
    // Two text names differ from their members: "LevelTokens" leads to levelTokensText and
    // "RoomComplete" to roomCompleteText. Keep that difference when sorting or renaming, as the
    // other entries use the member's own name. The reward handlers read Rewarded_Show_LevelWin,
    // Rewarded_Show_PlayOnStep1 and Rewarded_Show_PlayOnStep2 by member, not by this text.
    di::RegisterDataAsset<EventTokenCollection>("EventTokenCollection")
        .Field("RewardedShow", &EventTokenCollection::RewardedShow)
        .Field("AdsShow", &EventTokenCollection::AdsShow)
        .Field("AppLaunch", &EventTokenCollection::AppLaunch)
        .Field("UniqueBuyer", &EventTokenCollection::UniqueBuyer)
        .Field("InAppCount", &EventTokenCollection::InAppCount)
        .Field("Rewarded_Show_PlayOn", &EventTokenCollection::Rewarded_Show_PlayOn)
        .Field("Rewarded_Show_CampaignAfternoon",
               &EventTokenCollection::Rewarded_Show_CampaignAfternoon)
        .Field("Rewarded_Show_CampaignMondayNight",
               &EventTokenCollection::Rewarded_Show_CampaignMondayNight)
        .Field("Rewarded_Show_CampaignMorning",
               &EventTokenCollection::Rewarded_Show_CampaignMorning)
        .Field("Rewarded_Show_CampaignNewWeek",
               &EventTokenCollection::Rewarded_Show_CampaignNewWeek)
        .Field("Rewarded_Show_CampaignMondayAfternoon",
               &EventTokenCollection::Rewarded_Show_CampaignMondayAfternoon)
        .Field("Rewarded_Show_CampaignNight", &EventTokenCollection::Rewarded_Show_CampaignNight)
        .Field("Rewarded_Show_OutLives", &EventTokenCollection::Rewarded_Show_OutLives)
        .Field("Rewarded_Show_LevelWin", &EventTokenCollection::Rewarded_Show_LevelWin)
        .Field("Rewarded_Show_PrePlay", &EventTokenCollection::Rewarded_Show_PrePlay)
        .Field("RateUs", &EventTokenCollection::RateUs)
        .Field("Rewarded_Show_EndlessTreasure",
               &EventTokenCollection::Rewarded_Show_EndlessTreasure)
        .Field("LevelCount", &EventTokenCollection::LevelCount)
        .Field("Banner_Show", &EventTokenCollection::Banner_Show)
        .Field("Rewarded_Show_PlayOnStep1", &EventTokenCollection::Rewarded_Show_PlayOnStep1)
        .Field("Rewarded_Show_PlayOnStep2", &EventTokenCollection::Rewarded_Show_PlayOnStep2)
        .Field("Rewarded_Show_ShopRewards", &EventTokenCollection::Rewarded_Show_ShopRewards)
        .Field("LevelTokens", &EventTokenCollection::levelTokensText)
        .Field("RoomComplete", &EventTokenCollection::roomCompleteText);
    di::RegisterComponent<AdTimerTextCounter>("AdTimerTextCounter")
        .Field("updatePeriod", &AdTimerTextCounter::updatePeriod)
        .Field("textTimer", &AdTimerTextCounter::textTimer);
    // Registered as a data asset, like the token collection, not as a component; the SDK key and
    // the three ad unit ids are exposed as fields, with no value given here.
    di::RegisterDataAsset<MediationSettings>("MediationSettings")
        .Field("MediationSdkKey", &MediationSettings::MediationSdkKey)
        .Field("interstitialAdUnitId", &MediationSettings::interstitialAdUnitId)
        .Field("rewardedAdUnitId", &MediationSettings::rewardedAdUnitId)
        .Field("bannerAdUnitId", &MediationSettings::bannerAdUnitId);
    // The name comes from the type's own kTypeName constant, so it is changed there, whereas the
    // other calls spell theirs as a literal.
    di::RegisterComponent<KestrovaGameplayTicks::TickSendLevelStartEvent>(
        KestrovaGameplayTicks::TickSendLevelStartEvent::kTypeName);
    di::RegisterComponent<AdSoundControllerFromPlayerSettings>(
        "AdSoundControllerFromPlayerSettings");
    di::RegisterComponent<GameplayDurationCounter>("GameplayDurationCounter");
    di::RegisterComponent<RewardedButtonController>("RewardedButtonController")
        .Field("negativeButtonSprite", &RewardedButtonController::negativeButtonSprite)
        .Field("positiveButtonSprite", &RewardedButtonController::positiveButtonSprite)
        .Field("positiveWatchSprite", &RewardedButtonController::positiveWatchSprite)
        .Field("negativeWatchSprite", &RewardedButtonController::negativeWatchSprite)
        .Field("buttonImage", &RewardedButtonController::buttonImage)
        .Field("adWatchImage", &RewardedButtonController::adWatchImage)
        .Field("noConnectionTextTransform", &RewardedButtonController::noConnectionTextTransform)
        .Field("noInternetConnectionKey", &RewardedButtonController::noInternetConnectionKey)
        .Field("adsNotReadyKey", &RewardedButtonController::adsNotReadyKey)
        .Field("button", &RewardedButtonController::button);
    // Runs as part of this function, so a caller that also calls it directly would register those
    // types twice.
    RegisterRewardedButtonTypes();
}

}  // namespace pev
