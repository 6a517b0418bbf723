// The campaigns' document, saved state and weekday schedule on the device's local clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "live_features/rewarded_campaign/data/campaign_system_extensions.h"
#include "live_features/rewarded_campaign/rewarded_campaign_test_support.h"
#include "platform/base/date_time_offset.h"

namespace pev {
namespace {

using test::LocalAt;

// The arguments are pasted into the JSON as they are, so a caller's backslash sequence reaches the
// JSON parser as an escape, and a bare quote would end the string early. The entry is described as
// "Masked", the name that DaysOf and the log checks look for, and its window lasts 3600 seconds:
// with the default hour it runs from 08:00 to 09:00.
std::string OneCampaign(const std::string& category, const std::string& activeDays,
                        const std::string& hour = "8") {
    return R"({"_version": 1, "unlockables": [{"category": ")" + category +
           R"(", "description": "Masked", "wait_time_sec": 3600,
           "additional_properties": {"ActiveDays": ")" +
           activeDays + R"(", "ActivateLocalTime": ")" + hour + R"("}}]})";
}

class RewardedCampaignScheduleTest : public test::RewardedCampaignFixture {
  protected:
    // Asks the schedule for each weekday index, 0 for Monday to 6 for Sunday, and notes the index
    // once per campaign with this description. The result is therefore in rising order, and a
    // campaign listed twice on one day would show up as a repeated number.
    std::vector<int> DaysOf(const std::string& description) {
        std::vector<int> days;
        for (int day = 0; day < 7; ++day) {
            for (const auto& c : system->GetTodaysRewardedCampaigns(day))
                if (c.description == description) days.push_back(day);
        }
        return days;
    }
};

TEST_F(RewardedCampaignScheduleTest, TheWeekdayMaskPutsACampaignOnItsDays) {
    struct Case {
        const char* mask;
        std::vector<int> days;
        bool error;
    };
    // A mask's position is the weekday index, so "0,1" means Tuesday alone and the five days it
    // leaves out stay off. An entry that is not a whole number rejects the campaign altogether:
    // "1,x" does not keep its valid Monday.
    const Case cases[] = {
        {"1,0,0,0,0,0,1", {0, 6}, false},  // Monday and Sunday
        {"0,1", {1}, false},
        {"2,1,0", {1}, false},  // only 1 counts
        {"1, 1", {0, 1}, false},
        {"1\\n0\\r1", {0, 2}, false},  // JSON escapes: line feed, carriage return
        {"", {}, false},
        {"   ", {}, false},
        {"1,x", {}, true},  // skipped and logged
        {"1.5", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        log.Clear();
        StartSchedule(OneCampaign("Campaign", c.mask));
        EXPECT_EQ(DaysOf("Masked"), c.days);
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, c.error);
        if (c.error) {
            EXPECT_TRUE(log.Contains("Masked")) << "the error names the campaign";
        }
    }
}

TEST_F(RewardedCampaignScheduleTest, AStartHourOutsideTheDayIsSkippedWithAnError) {
    // Every weekday is switched on here, so an empty result can come only from the hour.
    for (const char* hour : {"24", "-1", "x", "", "8,9"}) {
        SCOPED_TRACE(hour);
        log.Clear();
        StartSchedule(OneCampaign("Campaign", "1,1,1,1,1,1,1", hour));
        EXPECT_TRUE(DaysOf("Masked").empty());
        EXPECT_TRUE(log.Contains("Masked"));
    }
    StartSchedule(OneCampaign("Campaign", "1,1,1,1,1,1,1", "23"));
    EXPECT_EQ(DaysOf("Masked").size(), 7u);
}

TEST_F(RewardedCampaignScheduleTest, OnlyTheExactBannerCategoryIsABanner) {
    StartSchedule(OneCampaign("rewardedbanner", "1"));
    EXPECT_EQ(DaysOf("Masked"), std::vector<int>{0}) << "a weekday campaign";
    log.Clear();
    EXPECT_EQ(system->GetRewardedBannerLifeCountdownSec(), 0) << "no EnergyRewarded";
    EXPECT_TRUE(log.Contains("EnergyRewarded"));

    StartSchedule(R"({"unlockables": [
        {"category": "RewardedBanner", "description": "EnergyRewarded", "wait_time_sec": 60},
        {"category": "RewardedBanner", "description": "EnergyRewarded", "wait_time_sec": 90}]})");
    EXPECT_EQ(system->GetRewardedBannerLifeCountdownSec(), 60) << "the first entry stays";
    EXPECT_TRUE(DaysOf("EnergyRewarded").empty());
}

TEST_F(RewardedCampaignScheduleTest, AnEveningWindowRunsPastMidnightAndEndsWhenItEnds) {
    // 28800 seconds are 8 hours, so each window opens at 20:00 and closes at 04:00 on the
    // following day.
    StartSchedule(R"({"unlockables": [{"description": "CampaignNight", "wait_time_sec": 28800,
        "additional_properties": {"ActiveDays": "1,1,1,1,1,1,1", "ActivateLocalTime": "20"}}]})");
    // After midnight the open window belongs to the day before, so the search is given both days;
    // today's list alone would miss it.
    const auto days = [](const DateTime& now) {
        return RewardedCampaignUnlockablesSystem::YesterdayAndToday(now);
    };
    const DateTime evening = LocalAt(2, 21);
    auto [found, campaign] = system->FindCurrentRewardedCampaign(evening, days(evening));
    ASSERT_TRUE(found);
    // The last argument is a weekday index, so 0 means Monday both here and in the check at 02:00
    // on Tuesday. At that later hour index 1 fails, because Tuesday's own window does not open
    // until 20:00.
    EXPECT_TRUE(system->ControlIsCampaignAvailable(evening, *campaign, 0)) << "today's list";
    EXPECT_EQ(system->GetRewardedCampaignFinishTime(evening, *campaign, days(evening)),
              UnixTimeSecondsOf(LocalAt(3, 4)));

    const DateTime night = LocalAt(3, 2);
    auto [foundAtNight, atNight] = system->FindCurrentRewardedCampaign(night, days(night));
    ASSERT_TRUE(foundAtNight);
    EXPECT_TRUE(system->ControlIsCampaignAvailable(night, *atNight, 0)) << "yesterday's list";
    EXPECT_FALSE(system->ControlIsCampaignAvailable(night, *atNight, 1));
    // The finish is counted from the day the window opened, Monday 20:00 plus 8 hours. Counting
    // from Tuesday would give 04:00 on Wednesday.
    EXPECT_EQ(system->GetRewardedCampaignFinishTime(night, *atNight, days(night)),
              UnixTimeSecondsOf(LocalAt(3, 4)))
        << "04:00 of that day, not of the next";

    // Both ends are outside the window.
    EXPECT_FALSE(system->FindCurrentRewardedCampaign(LocalAt(2, 20), days(LocalAt(2, 20))).first);
    EXPECT_FALSE(system->FindCurrentRewardedCampaign(LocalAt(3, 4), days(LocalAt(3, 4))).first);
    EXPECT_TRUE(system->FindCurrentRewardedCampaign(LocalAt(3, 3, 59), days(LocalAt(3, 3))).first);
}

TEST_F(RewardedCampaignScheduleTest, AnOfferedUnwatchedCampaignAloneMayGoOnUntilItsFinish) {
    StartSchedule();
    // The morning campaign was offered with a finish still ahead, but its window is closed
    // (the clock moved): nothing, though the afternoon window is open.
    Saved().SetCurrentCampaignDescription("CampaignMorning");
    // The saved finish of 16:00 is later than the morning window's real end, 08:00 plus 14400
    // seconds or 12:00. At 14:30 the finish is thus still ahead while the window is already
    // closed.
    Saved().SetLastUpdatedRewardedCampaignUnixSeconds(UnixTimeSecondsOf(LocalAt(2, 16)));
    // The clock takes UTC, so the local time is converted first; in the fixture's UTC+3 zone 14:30
    // becomes 11:30.
    clock.SetUtcNow(LocalAt(2, 14, 30).ToUniversalTime());
    EXPECT_FALSE(system->ControlAndGetDayForRewardedCampaignTuple().first);

    // Inside its own window it goes on.
    clock.SetUtcNow(LocalAt(2, 11).ToUniversalTime());
    auto [found, campaign] = system->ControlAndGetDayForRewardedCampaignTuple();
    ASSERT_TRUE(found);
    EXPECT_EQ(campaign->description, "CampaignMorning");
}

TEST_F(RewardedCampaignScheduleTest, PastTheSavedFinishTheWatchedFlagClearsCounterFirst) {
    StartSchedule();
    Saved().SetCurrentCampaignDescription("CampaignMorning");
    // At 14:30 this finish of 12:00 has passed, so the lookup may drop the morning campaign, reset
    // its state and move on to the afternoon window, open from 14:00 to 18:00.
    Saved().SetLastUpdatedRewardedCampaignUnixSeconds(UnixTimeSecondsOf(LocalAt(2, 12)));
    Saved().SetIsCurrentRewardedCampaignWatched(true);
    Saved().SetGenericRewardedCampaignPopupCloseCounter(3);
    std::vector<std::string> changes;
    Subscription watch = Saved().OnChanged(
        [&](RewardedCampaignDataModel& now, const RewardedCampaignDataModel& old) {
            // Comparing the new state with the old one tells which field a notification is about,
            // so the list keeps the order in which the fields were cleared.
            if (now.GenericRewardedCampaignPopupCloseCounter() !=
                old.GenericRewardedCampaignPopupCloseCounter())
                changes.push_back("counter");
            if (now.IsCurrentRewardedCampaignWatched() != old.IsCurrentRewardedCampaignWatched())
                changes.push_back("watched");
        });
    clock.SetUtcNow(LocalAt(2, 14, 30).ToUniversalTime());
    auto [found, campaign] = system->ControlAndGetDayForRewardedCampaignTuple();
    ASSERT_TRUE(found);
    EXPECT_EQ(campaign->description, "CampaignAfternoon");
    EXPECT_FALSE(Saved().IsCurrentRewardedCampaignWatched());
    EXPECT_EQ(changes, (std::vector<std::string>{"counter", "watched"}));
}

TEST_F(RewardedCampaignScheduleTest, AFreshInstallStartsFromDefaultsAndWritesNothingUntilAChange) {
    StartSchedule();
    const std::string file =
        data.File(std::string("PD/") + SaveFileNames::RewardedCampaignData + ".json");
    EXPECT_FALSE(File::Exists(file));
    EXPECT_EQ(Saved().GenericRewardedCampaignPopupCloseCounter(), 0);
    EXPECT_FALSE(Saved().IsCurrentCampaignPopupShown());
    EXPECT_FALSE(Saved().IsCurrentRewardedCampaignWatched());
    EXPECT_EQ(Saved().LastUpdatedRewardedCampaignUnixSeconds(), 0);
    EXPECT_EQ(Saved().CurrentCampaignDescription(), "");
    Saved().SetIsCurrentCampaignPopupShown(true);
    SaveWriter::Instance().WaitUntilIdle();
    EXPECT_TRUE(File::Exists(file));
    RewardedCampaignDataProvider again;
    EXPECT_TRUE(again.Model->IsCurrentCampaignPopupShown());
}

TEST(CampaignSystemExtensionsTest, TheRewardListsItsLeavesInTheFixedOrderWithoutZeros) {
    Guaranteed g;
    // The amounts are set in an order unlike the expected one, which shows that the list follows
    // its own order and not that of assignment. The zero MetaCurrency is dropped and the -6 stays,
    // so the filter is for zero, not for amounts below one.
    g.energies.MPPowerUpUnlimited3.min = 14;
    g.currencies.VirtualCurrency.min = 1;
    g.items.GPBooster4.min = -6;
    g.energies.Energy.min = 10;
    g.currencies.MetaCurrency.min = 0;
    const ConsumableData data = CampaignSystemExtensions::GetProductConsumableData(g);
    std::vector<std::string> names;
    for (const auto& item : data.ConsumableItems) {
        names.push_back(item->Name());
        EXPECT_EQ(item->MaxCount(), -1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{ConsumableNames::VirtualCurrency,
                                               ConsumableNames::GPBooster4, ConsumableNames::Energy,
                                               ConsumableNames::MPPowerUpUnlimited3}));
    EXPECT_EQ(data[ConsumableNames::GPBooster4]->Amount(), -6) << "a negative amount is kept";
    EXPECT_TRUE(
        CampaignSystemExtensions::GetProductConsumableData(Guaranteed{}).ConsumableItems.empty());
    // A day is 86400 seconds: 1.5 days give 129600, and 43200 seconds give back half a day.
    EXPECT_EQ(CampaignSystemExtensions::DayToSecond(1.5f), 129600);
    EXPECT_EQ(CampaignSystemExtensions::DayToSecond(0), 0);
    EXPECT_FLOAT_EQ(CampaignSystemExtensions::SecondToDay(43200), 0.5f);
}

}  // namespace
}  // namespace pev
