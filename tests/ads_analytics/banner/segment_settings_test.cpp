// The per-segment ad settings: the record of the player's segment or "Default", the empty
// record before the first load, the stored segment once the fetch ends, and the banner's
// refresh loop on scaled time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/banner/banner_ads_remote_config_manager.h"
#include "ads_analytics/rewarded/rewarded_ads_remote_config_manager.h"
#include "foundation/async/task_extensions.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// A data set that settles when the test says so.
template <class TInitializer, class TData>
class Held : public TInitializer {
  public:
    // Tests the managers that pick one ad settings record by player segment, with data whose
    // arrival the test controls. Held keeps a prepared list and leaves a manager's first load
    // pending until Settle, after which a few frames let the manager take its record. Ending the
    // fake remote fetch with success triggers another load, this time for the segment stored in
    // preferences. The banner manager also repeats a callback, which is checked by moving scaled
    // time forward in small steps.
    explicit Held(TData data)
        : TInitializer(PathData("held_test", "", "")),
          data_(std::make_shared<TData>(std::move(data))) {}
    // Opens the base's completion step to the test. The this-> is required because the base class
    // depends on a template parameter.
    void Settle() { this->CompleteStart(); }

  protected:
    // Hands out the same shared data each time, so two managers built over one Held see the same
    // records.
    void InitializeCurrentData() override { this->SetCurrentData(data_); }

  private:
    std::shared_ptr<TData> data_;
};

using HeldBanner = Held<BannerAdsDataInitializer, BannerAdsData>;
using HeldRewarded = Held<RewardedAdsDataInitializer, RewardedAdsData>;

BannerAdsWithDeepLinks Banner(std::string label, bool active) {
    return {std::move(label), active};
}

// Apart from the label and the type, the records are alike. Their flags are true so that a loaded
// record differs from the empty one, where PlayOnRewardedActive is false.
RewardedAdsWithDeeplink Rewarded(std::string label, int gameWinType) {
    RewardedAdsWithDeeplink r;
    r.DeepLinkLabel = std::move(label);
    r.GameWinRewardedType = gameWinType;
    r.PrePlayCanClose = true;
    r.PlayOnRewardedActive = true;
    r.RewardedMultiplies = {2, 3};
    return r;
}

class SegmentSettingsTest : public ::testing::Test {
  protected:
    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
};

TEST_F(SegmentSettingsTest, TheRecordOfTheSegmentElseDefaultAndTheEmptyOneBeforeTheLoad) {
    // The two records carry opposite flags, so the flag alone shows which one was chosen.
    auto held = std::make_shared<HeldBanner>(
        BannerAdsData(1, {Banner("Seg", false), Banner("Default", true)}));
    BannerAdsRemoteConfigManager banner(held, remote, 5000);
    EXPECT_FALSE(banner.HasLoadedRecord());
    EXPECT_FALSE(banner.CurrentData().BannerActive) << "the empty record before the data";
    EXPECT_TRUE(banner.CurrentData().DeepLinkLabel.empty());
    // The load begun by the constructor can now end. It asked for no special segment, so it takes
    // "Default" although "Seg" comes first in the list.
    held->Settle();
    world.RunFrames(2);
    EXPECT_TRUE(banner.HasLoadedRecord());
    EXPECT_EQ(banner.CurrentData().DeepLinkLabel, "Default");

    struct Case {
        const char* segment;
        const char* label;
        bool active;
    };
    // An exact match wins; an unknown or empty segment falls back to "Default".
    for (const Case& c : {Case{"Seg", "Seg", false}, Case{"Elsewhere", "Default", true},
                          Case{"", "Default", true}}) {
        SCOPED_TRACE(c.segment);
        TaskExtensions::FireAndForget(banner.LoadData(c.segment));
        world.RunFrames(2);
        EXPECT_EQ(banner.CurrentData().DeepLinkLabel, c.label);
        EXPECT_EQ(banner.CurrentData().BannerActive, c.active);
        // The log names the segment that was asked for and not the record found, so "Elsewhere"
        // appears even though "Default" is in force.
        EXPECT_TRUE(log.Contains(std::string("Banner ads deeplink  ") + c.segment));
    }

    auto noDefault = std::make_shared<HeldBanner>(BannerAdsData(1, {Banner("Seg", true)}));
    // The remote config may be null; the manager then still does its first load from the data set.
    BannerAdsRemoteConfigManager without(noDefault, nullptr, 5000);
    noDefault->Settle();
    world.RunFrames(2);
    EXPECT_FALSE(without.HasLoadedRecord()) << "no Default record: nothing loaded";
    EXPECT_TRUE(log.Contains("No record for 'Default' and no Default record"));
}

TEST_F(SegmentSettingsTest, ARunningLoadIsHandedBackAndTheFetchBringsTheStoredSegment) {
    // Stored before either manager is built, yet both first loads take "Default": the preference
    // counts only after a successful fetch.
    engine::Preferences::SetString("DeepLinkUserSegment", "Seg");
    auto held = std::make_shared<HeldRewarded>(
        RewardedAdsData(1, {Rewarded("Default", 1), Rewarded("Seg", 2)}));
    RewardedAdsRemoteConfigManager rewarded(held, remote);
    ASSERT_NE(rewarded.CurrentEntry(), nullptr);
    EXPECT_EQ(rewarded.CurrentEntry()->GameWinRewardedType, 0) << "empty before the load";
    EXPECT_FALSE(rewarded.CurrentEntry()->PlayOnRewardedActive);

    // The constructor's load is still pending, so this call returns that one and its "Seg" is not
    // used. The task completes with "Default" in force.
    const auto asked = rewarded.LoadData("Seg");
    EXPECT_FALSE(asked.IsCompleted());
    held->Settle();
    world.RunFrames(2);
    EXPECT_TRUE(asked.IsCompleted());
    EXPECT_EQ(rewarded.CurrentData().DeepLinkLabel, "Default") << "the running load won";

    // A failed fetch keeps what is in force; a good one loads the stored segment.
    remote->EndFetch(false);
    world.RunFrames(2);
    EXPECT_EQ(rewarded.CurrentData().DeepLinkLabel, "Default");
    // The first remote's fetch has already ended in failure, so the successful case needs a new
    // remote and a new manager.
    auto laterRemote = std::make_shared<test::FakeRemoteConfig>();
    // The data has already settled, so this manager's first load ends without another Settle.
    RewardedAdsRemoteConfigManager second(held, laterRemote);
    world.RunFrames(2);
    EXPECT_EQ(second.CurrentData().DeepLinkLabel, "Default");
    laterRemote->EndFetch(true);
    world.RunFrames(2);
    EXPECT_EQ(second.CurrentData().DeepLinkLabel, "Seg");
    EXPECT_EQ(second.CurrentEntry()->GameWinRewardedType, 2);
    EXPECT_TRUE(log.Contains("Rewarded ads deeplink  Seg"));
}

TEST_F(SegmentSettingsTest, TheRefreshLoopRunsOnScaledTimeAndEndsForGoodWhenStopped) {
    auto held = std::make_shared<HeldBanner>(BannerAdsData(1, {Banner("Default", true)}));
    BannerAdsRemoteConfigManager banner(held, nullptr, 5000);
    int refreshes = 0;
    banner.StartTimer([&] { ++refreshes; });
    // With an interval of 5000 the callback is due after 5 seconds. It has not run at 4.9, and the
    // next 0.3 seconds carry the clock past it to 5.2.
    world.App().RunSeconds(4.9, 0.1);
    EXPECT_EQ(refreshes, 0);
    world.App().RunSeconds(0.3, 0.1);
    EXPECT_EQ(refreshes, 1);
    // The clock is now at 10.4 seconds, just past the second refresh, which shows that the loop
    // repeats by itself.
    world.App().RunSeconds(5.2, 0.1);
    EXPECT_EQ(refreshes, 2);

    // A full-screen ad holds the time scale at 0: the loop stands still.
    engine::Time::SetTimeScale(0);
    // Twenty seconds would bring four refreshes if the loop followed unscaled time.
    world.App().RunSeconds(20, 0.1);
    EXPECT_EQ(refreshes, 2);
    engine::Time::SetTimeScale(1);
    // Scaled time goes on from 10.4 to 15.5 seconds, so one refresh falls due and none is made up
    // for the halt.
    world.App().RunSeconds(5.1, 0.1);
    EXPECT_EQ(refreshes, 3);

    banner.StopTimer();
    // Twelve seconds is long enough for two refreshes, so an unchanged count means that the loop
    // has really ended.
    world.App().RunSeconds(12, 0.1);
    EXPECT_EQ(refreshes, 3);
    // Starting again after a stop is accepted without an error but runs nothing, so a caller that
    // needs refreshes again needs a new manager.
    banner.StartTimer([&] { ++refreshes; });
    world.App().RunSeconds(12, 0.1);
    EXPECT_EQ(refreshes, 3) << "the stopped source is never renewed";
}

}  // namespace
}  // namespace pev
