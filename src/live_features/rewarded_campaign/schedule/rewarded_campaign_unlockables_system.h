#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/models/player_data.h"
#include "live_features/rewarded_campaign/data/default_rewarded_campaign_data.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_unlockables.h"
#include "platform/base/date_time.h"
#include "platform/di/injection.h"

namespace pev {

// Sorts the campaigns by weekday and answers which campaign window is open now, on the
// device's local clock. Built once from the document at hand when the app starts.
class RewardedCampaignUnlockablesSystem {
  public:
    static constexpr const char* BANNER_REWARDED_CATEGORY_NAME = "RewardedBanner";
    static constexpr const char* BANNER_REWARDED_LIFE_DESCRIPTION = "EnergyRewarded";

    static constexpr const char* kBadActiveDays =
        "RewardedCampaignUnlockablesSystem | The campaign '{0}' is skipped: its ActiveDays "
        "'{1}' is not a list of whole numbers ({2}).";
    static constexpr const char* kBadLocalTime =
        "RewardedCampaignUnlockablesSystem | The campaign '{0}' is skipped: its "
        "ActivateLocalTime '{1}' is not an hour from 0 to 23.";
    static constexpr const char* kSecondBanner =
        "RewardedCampaignUnlockablesSystem | A second banner entry '{0}' is ignored; the first "
        "one stays.";
    static constexpr const char* kNoBanner =
        "RewardedCampaignUnlockablesSystem | No banner entry '{0}'; its cool-down is 0.";

    using CampaignPick = std::pair<bool, std::optional<UnlockableItemBase>>;

    PEV_INJECT(RewardedCampaignUnlockablesSystem, std::shared_ptr<PlayerData> playerData,
               std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
               std::shared_ptr<RewardedCampaignUnlockablesInitializer>
                   rewardedCampaignUnlockablesInitializer);

    // Adds the document's entries to the dictionaries again (not part of the start).
    void AfterInitializeSystem() { InitUnlockablesDictionaries(); }

    // Monday = 0 ... Sunday = 6 of `now`'s local date, and the day before it.
    static std::int32_t TodayIndex(const DateTime& now);
    static std::int32_t YesterdayIndex(const DateTime& now);
    // [yesterday, today].
    static std::vector<std::int32_t> YesterdayAndToday(const DateTime& now);

    const std::vector<UnlockableItemBase>& GetTodaysRewardedCampaigns(std::int32_t dayIndex) const;
    // The window's local start: today's date when dayIndex is today's, else yesterday's.
    DateTime GetRewardedCampaignStartTime(const DateTime& now,
                                          const UnlockableItemBase& rewardedCampaign,
                                          std::int32_t dayIndex) const;
    DateTime GetRewardedCampaignFinishTime(const DateTime& now,
                                           const UnlockableItemBase& rewardedCampaign,
                                           std::int32_t dayIndex) const;
    // The finish of the window of these days that holds now (the later when two do), in Unix
    // seconds; when none holds it, the latest window end of the days.
    std::int64_t GetRewardedCampaignFinishTime(const DateTime& now,
                                               const UnlockableItemBase& rewardedCampaign,
                                               const std::vector<std::int32_t>& dayIndexes) const;
    // start < now < finish.
    bool ControlIsCampaignAvailable(const DateTime& now, const UnlockableItemBase& rewardedCampaign,
                                    std::int32_t dayIndex) const;
    CampaignPick FindCurrentRewardedCampaign(const DateTime& now,
                                             const std::vector<std::int32_t>& dayIndexes) const;
    // The current campaign with the saved state; may clear the saved watched flag.
    CampaignPick ControlAndGetDayForRewardedCampaignTuple();
    std::optional<UnlockableItemBase> GetSelectedRewardedCampaign(
        const std::string& description) const;

    std::int64_t GetRewardedBannerCountDownSec(const std::string& bannerKey) const;
    std::int64_t GetRewardedBannerLifeCountdownSec() const {
        return GetRewardedBannerCountDownSec(BANNER_REWARDED_LIFE_DESCRIPTION);
    }

    std::string GetRewardedCampaignLocalizedHeaderKey(const std::string& key) const;
    std::string GetRewardedCampaignLocalizedSloganKey(const std::string& key) const;
    engine::Ref<const engine::ObjectTemplate> GetCurrentCampaignMapButtonBg(
        const std::string& key) const;
    engine::Ref<const engine::ObjectTemplate> GetCurrentCampaignPopupBg(
        const std::string& key) const;

  private:
    void InitUnlockablesDictionaries();
    static std::optional<std::int32_t> StartHourOf(const UnlockableItemBase& campaign);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<RewardedCampaignDataModel> _rewardedCampaignDataModel;
    std::shared_ptr<RewardedCampaignUnlockablesInitializer> _rewardedCampaignUnlockablesInitializer;
    // Weekday index to its campaigns in document order, weekdays in order of first use.
    std::vector<std::pair<std::int32_t, std::vector<UnlockableItemBase>>>
        _rewardedCampaignUnlockablesDictionary;
    std::map<std::string, UnlockableItemBase> _rewardedBannerUnlockablesDictionary;
};

}  // namespace pev
