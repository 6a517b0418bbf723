/*
 * Decides which rewarded campaign may be offered now, from a weekly table built once at
 * construction. Each campaign is filed under the weekdays its mask marks, and its window opens at
 * its start hour and lasts for its wait time. A query looks at yesterday and today, since a window
 * can run past midnight, and takes the first campaign whose window holds the current time. The
 * saved player state can narrow that choice to the campaign already on offer. Banner entries go
 * into a table of their own, read only for their countdown.
 */
#include "live_features/rewarded_campaign/schedule/rewarded_campaign_unlockables_system.h"

#include <algorithm>
#include <exception>

#include "live_features/rewarded_campaign/data/campaign_system_extensions.h"
#include "platform/base/composite_format.h"
#include "platform/base/date_time_offset.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_span.h"
#include "platform/engine/debug.h"

namespace pev {

RewardedCampaignUnlockablesSystem::RewardedCampaignUnlockablesSystem(
    std::shared_ptr<PlayerData> playerData,
    std::shared_ptr<RewardedCampaignDataModel> rewardedCampaignDataModel,
    std::shared_ptr<RewardedCampaignUnlockablesInitializer> rewardedCampaignUnlockablesInitializer)
    : _playerData(std::move(playerData)),
      _rewardedCampaignDataModel(std::move(rewardedCampaignDataModel)),
      _rewardedCampaignUnlockablesInitializer(std::move(rewardedCampaignUnlockablesInitializer)) {
    // The tables are built here once, from the initializer stored just above; the queries below
    // only read them.
    InitUnlockablesDictionaries();
}

std::optional<std::int32_t> RewardedCampaignUnlockablesSystem::StartHourOf(
    const UnlockableItemBase& campaign) {
    try {
        const auto hours = CampaignSystemExtensions::ParseInputData<std::int32_t>(
            campaign.additional_properties.ActivateLocalTime);
        // Exactly one whole hour from 0 to 23 is accepted: 18 passes, while 24, -1 or a list of
        // two numbers gives no value.
        if (hours.size() == 1 && hours[0] >= 0 && hours[0] <= 23) return hours[0];
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void RewardedCampaignUnlockablesSystem::InitUnlockablesDictionaries() {
    const auto data = _rewardedCampaignUnlockablesInitializer
                          ? _rewardedCampaignUnlockablesInitializer->CurrentData()
                          : nullptr;
    // Without data both tables stay empty, and later queries find no campaign.
    if (!data) return;
    for (const auto& entry : data->unlockables) {
        if (entry.category == BANNER_REWARDED_CATEGORY_NAME) {
            // emplace leaves an existing key alone, so the first banner with a description stays
            // and a later one is only logged.
            if (!_rewardedBannerUnlockablesDictionary.emplace(entry.description, entry.Copy())
                     .second)
                engine::Debug::LogError(Format(kSecondBanner, entry.description));
            // Banners have no weekly window, so they skip the checks of days and start hour below.
            continue;
        }
        std::vector<std::int32_t> mask;
        try {
            mask = CampaignSystemExtensions::ParseInputData<std::int32_t>(
                entry.additional_properties.ActiveDays);
        } catch (const std::exception& e) {
            engine::Debug::LogError(Format(kBadActiveDays, entry.description,
                                           entry.additional_properties.ActiveDays, e.what()));
            // A bad entry is logged and left out, and the loop goes on, so one mistake in the data
            // does not cost the other campaigns.
            continue;
        }
        // Checked before filing, so the campaigns in the weekly table have a start hour that
        // parses.
        if (!StartHourOf(entry)) {
            engine::Debug::LogError(Format(kBadLocalTime, entry.description,
                                           entry.additional_properties.ActivateLocalTime));
            continue;
        }
        for (std::size_t i = 0; i < mask.size(); ++i) {
            // The position in the mask is the day index, with Monday as 0. A mask of 1,0,0,0,0,1,0
            // files the campaign under 0 and 5, Monday and Saturday. Values other than 1 count as
            // off.
            if (mask[i] != 1) continue;
            const auto day = static_cast<std::int32_t>(i);
            auto list = std::find_if(_rewardedCampaignUnlockablesDictionary.begin(),
                                     _rewardedCampaignUnlockablesDictionary.end(),
                                     [&](const auto& pair) { return pair.first == day; });
            if (list == _rewardedCampaignUnlockablesDictionary.end()) {
                _rewardedCampaignUnlockablesDictionary.emplace_back(
                    day, std::vector<UnlockableItemBase>{});
                // The search ended at end(), which points at no list, so the iterator is taken
                // anew from the element just added.
                list = std::prev(_rewardedCampaignUnlockablesDictionary.end());
            }
            // Each marked day gets its own copy, and data order is kept within a day. That order
            // decides which of two open campaigns is found first.
            list->second.push_back(entry.Copy());
        }
    }
}

std::int32_t RewardedCampaignUnlockablesSystem::TodayIndex(const DateTime& now) {
    return LocalDayIndexWhenMondayIs0(now);
}

std::int32_t RewardedCampaignUnlockablesSystem::YesterdayIndex(const DateTime& now) {
    const std::int32_t today = TodayIndex(now);
    // Monday's 0 wraps to Sunday's 6; any other day just steps back, such as 3 to 2.
    return today == 0 ? 6 : today - 1;
}

std::vector<std::int32_t> RewardedCampaignUnlockablesSystem::YesterdayAndToday(
    const DateTime& now) {
    // Yesterday comes first on purpose of order: the searches stop at the first match, so a window
    // still open from yesterday goes before one opened today.
    return {YesterdayIndex(now), TodayIndex(now)};
}

const std::vector<UnlockableItemBase>&
RewardedCampaignUnlockablesSystem::GetTodaysRewardedCampaigns(std::int32_t dayIndex) const {
    // Static because the function returns a reference, which has to stay valid after the call for
    // a day without campaigns.
    static const std::vector<UnlockableItemBase> kNone;
    for (const auto& [day, list] : _rewardedCampaignUnlockablesDictionary) {
        if (day == dayIndex) return list;
    }
    return kNone;
}

DateTime RewardedCampaignUnlockablesSystem::GetRewardedCampaignStartTime(
    const DateTime& now, const UnlockableItemBase& rewardedCampaign, std::int32_t dayIndex) const {
    const DateTime today = LocalMidnight(now);
    // An index other than today's is taken as yesterday, so callers should pass only the two
    // values from YesterdayAndToday. With today at 5, both 4 and 2 would give yesterday's date.
    const DateTime date = dayIndex == TodayIndex(now) ? today : PreviousDay(today);
    // Campaigns from the weekly table have passed this check already; the fallback to midnight is
    // for one that came from elsewhere.
    const std::int32_t hour = StartHourOf(rewardedCampaign).value_or(0);
    return DateTime(date.Year(), date.Month(), date.Day(), hour, 0, 0, DateTimeKind::Local);
}

DateTime RewardedCampaignUnlockablesSystem::GetRewardedCampaignFinishTime(
    const DateTime& now, const UnlockableItemBase& rewardedCampaign, std::int32_t dayIndex) const {
    return GetRewardedCampaignStartTime(now, rewardedCampaign, dayIndex)
        .Add(TimeSpan::FromSeconds(static_cast<double>(rewardedCampaign.wait_time_sec)));
}

std::int64_t RewardedCampaignUnlockablesSystem::GetRewardedCampaignFinishTime(
    const DateTime& now, const UnlockableItemBase& rewardedCampaign,
    const std::vector<std::int32_t>& dayIndexes) const {
    // The window holding now decides, so a window opened yesterday ends when it ends and not
    // a day later.
    std::int64_t containing = 0;
    // Used when no window holds now: the latest end among the given days. With no days at all the
    // result is 0.
    std::int64_t latest = 0;
    for (const std::int32_t day : dayIndexes) {
        const std::int64_t end =
            UnixTimeSecondsOf(GetRewardedCampaignFinishTime(now, rewardedCampaign, day));
        latest = std::max(latest, end);
        // Take a 24-hour campaign that starts at 20:00 on both days. At 10:00 today yesterday's
        // window holds, so the answer is today 20:00, although today's own window ends tomorrow at
        // 20:00.
        if (ControlIsCampaignAvailable(now, rewardedCampaign, day))
            containing = std::max(containing, end);
    }
    return containing != 0 ? containing : latest;
}

bool RewardedCampaignUnlockablesSystem::ControlIsCampaignAvailable(
    const DateTime& now, const UnlockableItemBase& rewardedCampaign, std::int32_t dayIndex) const {
    const std::int64_t nowSeconds = UnixTimeSecondsOf(now);
    const std::int64_t start =
        UnixTimeSecondsOf(GetRewardedCampaignStartTime(now, rewardedCampaign, dayIndex));
    const std::int64_t finish =
        UnixTimeSecondsOf(GetRewardedCampaignFinishTime(now, rewardedCampaign, dayIndex));
    // Both ends are excluded. A window from second 1000 to 1600 is open from 1001 to 1599, and a
    // wait time of 0 gives a window that is never open.
    return start < nowSeconds && nowSeconds < finish;
}

RewardedCampaignUnlockablesSystem::CampaignPick
RewardedCampaignUnlockablesSystem::FindCurrentRewardedCampaign(
    const DateTime& now, const std::vector<std::int32_t>& dayIndexes) const {
    for (const std::int32_t day : dayIndexes) {
        for (const auto& campaign : GetTodaysRewardedCampaigns(day)) {
            // The first match wins, by day and then by data order. The flag is true exactly when a
            // campaign is returned with it.
            if (ControlIsCampaignAvailable(now, campaign, day)) return {true, campaign.Copy()};
        }
    }
    return {false, std::nullopt};
}

RewardedCampaignUnlockablesSystem::CampaignPick
RewardedCampaignUnlockablesSystem::ControlAndGetDayForRewardedCampaignTuple() {
    // The time is read once and used for the day indexes and every window check, so a midnight in
    // between cannot mix two dates.
    const DateTime now = DeviceClock::Now();
    const auto days = YesterdayAndToday(now);
    // With no saved state there is nothing to hold on to, so the search is free.
    if (!_rewardedCampaignDataModel) return FindCurrentRewardedCampaign(now, days);
    auto& model = *_rewardedCampaignDataModel;
    const std::int64_t nowSeconds = UnixTimeSecondsOf(now);
    // A start that changes nothing writes nothing.
    if (model.LastUpdatedRewardedCampaignUnixSeconds() < nowSeconds &&
        (model.IsCurrentRewardedCampaignWatched() ||
         model.GenericRewardedCampaignPopupCloseCounter() != 0))
        model.SetIsCurrentRewardedCampaignWatched(false);
    // The saved time acts as an end: once it is reached, or the campaign was watched, any open
    // campaign may be picked. At a saved time equal to now the search is already free, though the
    // reset above, which needs a strictly earlier time, has not run.
    if (model.LastUpdatedRewardedCampaignUnixSeconds() <= nowSeconds ||
        model.IsCurrentRewardedCampaignWatched())
        return FindCurrentRewardedCampaign(now, days);
    // The saved campaign was offered and not yet watched: only it may go on.
    for (const std::int32_t day : days) {
        for (const auto& campaign : GetTodaysRewardedCampaigns(day)) {
            if (campaign.description == model.CurrentCampaignDescription() &&
                ControlIsCampaignAvailable(now, campaign, day))
                return {true, campaign.Copy()};
        }
    }
    // No other campaign takes the place of the saved one, even if another window is open now.
    return {false, std::nullopt};
}

std::optional<UnlockableItemBase> RewardedCampaignUnlockablesSystem::GetSelectedRewardedCampaign(
    const std::string& description) const {
    for (const auto& [day, list] : _rewardedCampaignUnlockablesDictionary) {
        for (const auto& campaign : list) {
            // Windows are not checked, so the test popup can show a campaign on any day. A
            // campaign filed under several days has equal copies, so the first one found will do.
            if (campaign.description == description) return campaign.Copy();
        }
    }
    return std::nullopt;
}

std::int64_t RewardedCampaignUnlockablesSystem::GetRewardedBannerCountDownSec(
    const std::string& bannerKey) const {
    const auto banner = _rewardedBannerUnlockablesDictionary.find(bannerKey);
    if (banner == _rewardedBannerUnlockablesDictionary.end()) {
        engine::Debug::LogError(Format(kNoBanner, bannerKey));
        // An unknown banner is logged and counts as having no time left, so callers get a plain
        // number either way.
        return 0;
    }
    return banner->second.wait_time_sec;
}

// This and the three lookups below pass the key straight to the default data holder; the test
// popup uses the campaign's description as that key.
std::string RewardedCampaignUnlockablesSystem::GetRewardedCampaignLocalizedHeaderKey(
    const std::string& key) const {
    return DefaultRewardedCampaignDataHolder::GetRewardedCampaignHeaderLocalizationKey(key);
}

std::string RewardedCampaignUnlockablesSystem::GetRewardedCampaignLocalizedSloganKey(
    const std::string& key) const {
    return DefaultRewardedCampaignDataHolder::GetRewardedCampaignSloganLocalizationKey(key);
}

engine::Ref<const engine::ObjectTemplate>
RewardedCampaignUnlockablesSystem::GetCurrentCampaignMapButtonBg(const std::string& key) const {
    return DefaultRewardedCampaignDataHolder::GetRewardedCampaignMapButtonBg(key);
}

engine::Ref<const engine::ObjectTemplate>
RewardedCampaignUnlockablesSystem::GetCurrentCampaignPopupBg(const std::string& key) const {
    return DefaultRewardedCampaignDataHolder::GetRewardedCampaignPopupBg(key);
}

}  // namespace pev
