#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/data_asset.h"
#include "startup/signals/event_data.h"

namespace pev {

// One store build's attribution tokens, a settings asset; the values are configuration and
// never change once loaded. `LevelTokens` and `RoomComplete` map a level or room number to
// its token (a missing key sends nothing); the asset writes their numbers as texts. The
// Android table (kAssetKey) is the one bound on every platform; the iOS and Amazon tables
// fulfil the same contract for those stores' builds.
class EventTokenCollection : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "settings/EventTokens";
    static constexpr const char* kIosAssetKey = "settings/EventTokensIos";
    static constexpr const char* kAmazonAssetKey = "settings/EventTokensAmazon";
    static constexpr const char* kBadNumber = "EventTokenCollection | Not a number: ";

    std::string RewardedShow;
    std::string AdsShow;
    std::string AppLaunch;
    std::string UniqueBuyer;
    std::string InAppCount;
    std::string Rewarded_Show_PlayOn;
    std::string Rewarded_Show_CampaignAfternoon;
    std::string Rewarded_Show_CampaignMondayNight;
    std::string Rewarded_Show_CampaignMorning;
    std::string Rewarded_Show_CampaignNewWeek;
    std::string Rewarded_Show_CampaignMondayAfternoon;
    std::string Rewarded_Show_CampaignNight;
    std::string Rewarded_Show_OutLives;
    std::string Rewarded_Show_LevelWin;
    std::string Rewarded_Show_PrePlay;
    std::string RateUs;
    std::string Rewarded_Show_EndlessTreasure;
    std::string LevelCount;
    std::string Banner_Show;
    std::map<std::int32_t, std::string> LevelTokens;
    std::map<std::int32_t, std::string> RoomComplete;
    std::string Rewarded_Show_PlayOnStep1;
    std::string Rewarded_Show_PlayOnStep2;
    std::string Rewarded_Show_ShopRewards;

    // The token of a rewarded campaign by its exact description; empty for any other.
    std::string GetRewardedCampaignToken(const std::string& description) const;

    // The asset's text-keyed forms of the two maps, turned into numbers once loaded; a key
    // that is no number is logged and left out.
    std::map<std::string, std::string> levelTokensText;
    std::map<std::string, std::string> roomCompleteText;
    void OnLoaded() override;
};

// The attribution back end, bound as IAnalyticsEvent and as this under kAttributionId: an
// event sent here is named by one of its tokens, read from TokenCollection at sending time.
class IAttributionAnalyticsEvent : public virtual IAnalyticsEvent {
  public:
    static constexpr const char* kAttributionId = "AttributionAnalyticsEvent";
    virtual const EventTokenCollection& TokenCollection() const = 0;
};

}  // namespace pev
