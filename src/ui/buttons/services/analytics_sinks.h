#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/data_asset.h"
#include "startup/signals/event_data.h"

namespace pev {

// The running platform's attribution tokens, a settings asset (kAssetKey); the values are
// configuration and never change once loaded. `LevelTokens` and `RoomComplete` map a level
// or room number to its token; the asset writes their numbers as texts.
class EventTokenCollection : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "settings/EventTokens";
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

// The attribution back end, bound as IAnalyticsEvent under kAttributionId and as itself:
// an event sent here is named by one of its tokens.
class IAttributionAnalyticsEvent : public IAnalyticsEvent {
  public:
    static constexpr const char* kAttributionId = "AttributionAnalyticsEvent";
    virtual const EventTokenCollection& TokenCollection() const = 0;
};

// The stand-in until the attribution service lands: it logs what it would send.
class LocalAttributionAnalyticsEvent : public IAttributionAnalyticsEvent {
  public:
    static constexpr const char* kLogPrefix = "Attribution | event: ";
    static constexpr const char* kDefaultRateUsToken = "rate_us_five_stars";

    LocalAttributionAnalyticsEvent() { tokens_.RateUs = kDefaultRateUsToken; }

    void SendEvent(const EventData& eventData) override;
    const EventTokenCollection& TokenCollection() const override { return tokens_; }

  private:
    EventTokenCollection tokens_;
};

// The stand-in default back end: it logs each event's name.
class LocalAnalyticsEvent : public IAnalyticsEvent {
  public:
    static constexpr const char* kLogPrefix = "Analytics | event: ";
    void SendEvent(const EventData& eventData) override;
};

}  // namespace pev
