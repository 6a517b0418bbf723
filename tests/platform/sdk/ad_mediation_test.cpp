#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ad_mediation_local.h"
#include "platform/sdk/sdk_files.h"
#include "sdk_fixture.h"

namespace pev::sdk {
namespace {

constexpr const char* kInter = "0123456789abcdef";
constexpr const char* kRewarded = "fedcba9876543210";
constexpr const char* kBanner = "00112233aabbccdd";

class AdMediationTest : public test::SdkTest {
  protected:
    // Both times are multiples of the quarter-second frame, and such values are exact in binary.
    // That is why the tests can compare callback times with plain equality.
    AdMediationControls Defaults() {
        AdMediationControls c;
        c.loadDelaySeconds = 0.5;
        c.watchSeconds = 1;
        return c;
    }

    // Times of the callbacks of that name.
    static std::vector<double> TimesOf(const LocalAdMediation& ads, const std::string& name) {
        std::vector<double> times;
        // The record holds calls as well as callbacks, so the kind is checked too.
        for (const auto& e : ads.Record().Named(name))
            if (e.kind == ServiceRecord::kCallback) times.push_back(e.time);
        return times;
    }
};

TEST_F(AdMediationTest, FailFailFillAnswersAtTheScriptedTimes) {
    auto controls = Defaults();
    // Each load uses up one entry: two failures, then a fill. Once the list is used up, its last
    // entry keeps applying.
    controls.Answer(AdFormat::Interstitial).fill = {false, false, true};
    LocalAdMediation ads(controls);
    std::vector<std::string> failures;
    auto failed = ads.AdLoadFailed(AdFormat::Interstitial)
                      .Subscribe([&](const std::string& unit, const AdErrorInfo& error) {
                          failures.push_back(unit + ":" + AdErrorCodeName(error.code));
                      });
    int loaded = 0;
    auto loadedSub = ads.AdLoaded(AdFormat::Interstitial).Subscribe([&](const AdInfo& info) {
        EXPECT_EQ(info.adUnitIdentifier, kInter);
        EXPECT_EQ(info.adFormat, "INTER");
        ++loaded;
    });

    app.RunFrame();  // t = 0.25
    // Taken after a frame has run, so the expected times below are offsets and do not depend on
    // the clock starting at zero.
    const double start = Now();
    ads.LoadInterstitial(kInter);
    EXPECT_TRUE(failures.empty());  // never inside the call
    Run(0.5);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], std::string(kInter) + ":NoFill");
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));

    Run(1.5);  // the game's retry after 2 s
    ads.LoadInterstitial(kInter);
    Run(0.5);
    EXPECT_EQ(failures.size(), 2u);
    Run(3.5);  // then after 4 s
    ads.LoadInterstitial(kInter);
    // Asking for an ad does not make it ready; the load's delay of 0.5 s still has to pass.
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
    Run(0.5);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ads.IsInterstitialReady(kInter));

    // The loads start at 0, 2 and 6 s after start, as 0.5 + 1.5 = 2 and 2 + 0.5 + 3.5 = 6. Each
    // answer follows half a second later, which gives failures at 0.5 and 2.5 and the fill at 6.5.
    EXPECT_EQ(TimesOf(ads, "OnInterstitialLoadFailed"),
              (std::vector<double>{start + 0.5, start + 2.5}));
    EXPECT_EQ(TimesOf(ads, "OnInterstitialLoaded"), (std::vector<double>{start + 6.5}));
    // The last attempt holds: later loads fill.
    ads.LoadInterstitial(kInter);
    Run(0.5);
    EXPECT_EQ(loaded, 2);
}

TEST_F(AdMediationTest, DelaysRunOnTheUnscaledClockAtTimeScaleZero) {
    LocalAdMediation ads(Defaults());
    app.RunFrame();
    // Games often pause this way while an ad is open. A delay counted in scaled time would never
    // run out, and the load would not be answered.
    app.Time().SetTimeScale(0);
    ads.LoadRewardedAd(kRewarded);
    Run(0.5);
    EXPECT_TRUE(ads.IsRewardedAdReady(kRewarded));
}

TEST_F(AdMediationTest, NotReadyBeforeALoadNorAfterAShow) {
    LocalAdMediation ads(Defaults());
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
    EXPECT_FALSE(ads.IsRewardedAdReady(kRewarded));
    // Showing without a loaded ad is answered by a failure callback in the next frame, with an
    // error code of its own. A show that goes wrong with an ad ready gives AdDisplayFailed
    // instead.
    ads.ShowInterstitial(kInter, "GameWin");
    app.RunFrame();
    EXPECT_EQ(Callbacks(ads.Record()), (std::vector<std::string>{"OnInterstitialDisplayFailed"}));
    EXPECT_EQ(ads.Record().Last("OnInterstitialDisplayFailed")->args["error"]["code"],
              "FullscreenAdNotReady");

    ads.LoadInterstitial(kInter);
    Run(0.5);
    EXPECT_TRUE(ads.IsInterstitialReady(kInter));
    // Readiness belongs to the ad unit, not to the format as a whole.
    EXPECT_FALSE(ads.IsInterstitialReady("another unit"));
    ads.ShowInterstitial(kInter, "GameWin");
    // The show uses the ad up inside the call, before a frame has run, so a second show cannot use
    // the same ad.
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
    Run(1.5);
    // The record is never cleared, so the failure from the first show still leads the list.
    // Revenue is reported right after the display and before the ad closes.
    EXPECT_EQ(Callbacks(ads.Record()),
              (std::vector<std::string>{"OnInterstitialDisplayFailed", "OnInterstitialLoaded",
                                        "OnInterstitialDisplayed", "OnInterstitialRevenuePaid",
                                        "OnInterstitialHidden"}));
    EXPECT_EQ(ads.Record().Last("OnInterstitialHidden")->args["placement"], "GameWin");
}

TEST_F(AdMediationTest, TheRewardComesBeforeOrAfterHiddenOrNever) {
    for (RewardTiming timing :
         {RewardTiming::BeforeHidden, RewardTiming::AfterHidden, RewardTiming::Never}) {
        auto controls = Defaults();
        controls.reward = timing;
        controls.revenue = 0.25;
        // Made anew for each timing, so its record and subscriptions start empty. The app's clock
        // runs on across the loop, which is why the time of the show is noted below.
        LocalAdMediation ads(controls);
        std::vector<std::string> order;
        double revenue = 0;
        auto hidden = ads.AdHidden(AdFormat::Rewarded).Subscribe([&](const AdInfo&) {
            order.push_back("hidden");
        });
        auto reward =
            ads.RewardedAdReceivedReward().Subscribe([&](const AdReward&, const AdInfo& info) {
                order.push_back("reward:" + info.placement);
            });
        auto paid = ads.AdRevenuePaid(AdFormat::Rewarded).Subscribe([&](const AdInfo& info) {
            revenue = info.revenue;
        });
        ads.LoadRewardedAd(kRewarded);
        Run(0.5);
        ads.ShowRewardedAd(kRewarded, "PlayOn");
        const double shown = Now();
        Run(0.75);
        EXPECT_TRUE(order.empty());  // still watching
        // The revenue arrives when the ad is displayed, so it is already there after 0.75 s of the
        // one-second watch, while reward and closing are still to come.
        EXPECT_EQ(revenue, 0.25);
        // Completes the one second. The reward that follows the closing must arrive within this
        // same step as well.
        Run(0.25);
        switch (timing) {
            case RewardTiming::BeforeHidden:
                EXPECT_EQ(order, (std::vector<std::string>{"reward:PlayOn", "hidden"}));
                break;
            case RewardTiming::AfterHidden:
                EXPECT_EQ(order, (std::vector<std::string>{"hidden", "reward:PlayOn"}));
                break;
            case RewardTiming::Never:
                EXPECT_EQ(order, (std::vector<std::string>{"hidden"}));
                EXPECT_EQ(ads.Record().Count("OnRewardedAdReceivedReward"), 0);
                break;
        }
        EXPECT_EQ(ads.Record().Last("OnRewardedAdHidden")->time, shown + 1.0);
    }
}

TEST_F(AdMediationTest, ADisplayFailureHasNoHidden) {
    auto controls = Defaults();
    controls.Answer(AdFormat::Interstitial).displayFails = true;
    LocalAdMediation ads(controls);
    int hidden = 0;
    auto sub = ads.AdHidden(AdFormat::Interstitial).Subscribe([&](const AdInfo&) { ++hidden; });
    ads.LoadInterstitial(kInter);
    Run(0.5);
    // The setting affects the show alone; the load still fills and the ad counts as ready.
    ASSERT_TRUE(ads.IsInterstitialReady(kInter));
    ads.ShowInterstitial(kInter, "GameLose");
    // Well beyond the one-second watch time, so a closing callback that came late would be caught.
    Run(3);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(ads.Record().Count("OnInterstitialDisplayed"), 0);
    ASSERT_EQ(ads.Record().Count("OnInterstitialDisplayFailed"), 1);
    EXPECT_EQ(ads.Record().Last("OnInterstitialDisplayFailed")->args["error"]["code"],
              "AdDisplayFailed");
    // A show that fails still uses up the ad, so the game has to load again.
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
}

TEST_F(AdMediationTest, EachFormatAnswersAsItsOwnSettingsSay) {
    WriteSettings(files::kAdMediation, {{"fill", false},
                                        {"displayFails", true},
                                        {"rewarded", {{"fill", {"fail", "fill"}}}},
                                        {"banner", {{"fill", true}}}});
    const auto controls = LocalAdMediation::ControlsFromSettings();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    // A single true or false becomes a list of one, which then answers every load, because the
    // last entry repeats.
    EXPECT_EQ(controls.Answer(AdFormat::Interstitial).fill, std::vector<bool>{false});
    EXPECT_EQ(controls.Answer(AdFormat::Rewarded).fill, (std::vector<bool>{false, true}));
    // The rewarded entry sets only its fill, so displayFails comes from the top level of the file.
    EXPECT_TRUE(controls.Answer(AdFormat::Rewarded).displayFails);  // the common one
    EXPECT_EQ(controls.Answer(AdFormat::Banner).fill, std::vector<bool>{true});

    LocalAdMediation ads(controls);
    ads.LoadInterstitial(kInter);
    ads.LoadRewardedAd(kRewarded);
    ads.CreateBanner(kBanner, BannerPosition::BottomCenter);
    Run(0.5);
    // All three loads have the same delay, so their answers come in the order of the calls. The
    // banner was never asked to load; creating it is enough.
    EXPECT_EQ(Callbacks(ads.Record()),
              (std::vector<std::string>{"OnInterstitialLoadFailed", "OnRewardedAdLoadFailed",
                                        "OnBannerAdLoaded"}));
    // The second round tells the lists apart: the interstitial's one "no" repeats, while the
    // rewarded list moves on to its "fill".
    ads.LoadInterstitial(kInter);
    ads.LoadRewardedAd(kRewarded);
    Run(0.5);
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
    ASSERT_TRUE(ads.IsRewardedAdReady(kRewarded));
    ads.ShowRewardedAd(kRewarded, "LifeShop");
    app.RunFrame();
    EXPECT_EQ(ads.Record().Count("OnRewardedAdDisplayFailed"), 1);

    // A format entry that is not understood is one warning; the common answer holds for it.
    WriteSettings(files::kAdMediation,
                  {{"interstitial", true}, {"rewarded", {{"fill", "often"}, {"displayFails", 1}}}});
    const auto broken = LocalAdMediation::ControlsFromSettings();
    // One warning each for the interstitial entry that is not an object, the fill word that is not
    // known and the number given for displayFails.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
    EXPECT_EQ(broken.Answer(AdFormat::Interstitial).fill, std::vector<bool>{true});
    EXPECT_EQ(broken.Answer(AdFormat::Rewarded).fill, std::vector<bool>{true});
    // The file written second replaces the first, so the earlier common displayFails of true no
    // longer counts.
    EXPECT_FALSE(broken.Answer(AdFormat::Rewarded).displayFails);
}

TEST_F(AdMediationTest, ExpiredAdsAreNotReady) {
    auto controls = Defaults();
    controls.expireLoaded = {AdFormat::Rewarded};
    LocalAdMediation ads(controls);
    ads.LoadRewardedAd(kRewarded);
    ads.LoadInterstitial(kInter);
    Run(0.5);
    // The load is still reported as a success; only the readiness check reveals the expiry. A game
    // that trusted the loaded callback alone would go on to show an ad that is gone.
    EXPECT_EQ(ads.Record().Count("OnRewardedAdLoaded"), 1);
    EXPECT_FALSE(ads.IsRewardedAdReady(kRewarded));
    EXPECT_TRUE(ads.IsInterstitialReady(kInter));
    // Expires ads that are already loaded, whereas the control above does so as they load.
    ads.ExpireLoaded(AdFormat::Interstitial);
    EXPECT_FALSE(ads.IsInterstitialReady(kInter));
}

TEST_F(AdMediationTest, TheBannerLoadsOnCreationAndRefreshesUntilStopped) {
    auto controls = Defaults();
    controls.bannerRefreshSeconds = 5;
    LocalAdMediation ads(controls);
    int loads = 0;
    auto sub = ads.AdLoaded(AdFormat::Banner).Subscribe([&](const AdInfo&) { ++loads; });
    ads.CreateBanner(kBanner, BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor(kBanner, {0, 0, 0, 0});
    EXPECT_EQ(loads, 0);
    Run(0.5);
    EXPECT_EQ(loads, 1);                                        // no LoadBanner asked for it
    EXPECT_EQ(ads.Record().Count("OnBannerAdRevenuePaid"), 0);  // not shown yet
    Run(5.5);             // the period, then the load's own delay
    EXPECT_EQ(loads, 2);  // its own refresh
    ads.ShowBanner(kBanner);
    app.RunFrame();
    // Showing the banner pays for the ad that was loaded while it was hidden.
    EXPECT_EQ(ads.Record().Count("OnBannerAdRevenuePaid"), 1);
    ads.StopBannerAutoRefresh(kBanner);
    // Four refresh periods, long enough for a timer that was still running to show itself.
    Run(20);
    EXPECT_EQ(loads, 2);
    ads.LoadBanner(kBanner);  // the game refreshes it itself
    Run(0.5);
    EXPECT_EQ(loads, 3);
    // With the banner on screen, the new load pays straight away, without another show.
    EXPECT_EQ(ads.Record().Count("OnBannerAdRevenuePaid"), 2);
    Run(20);
    // A load made by hand does not start the automatic refresh again.
    EXPECT_EQ(loads, 3);

    ads.LoadBanner(kBanner);
    // Destroyed while a load is under way: the pending answer must be dropped, so the destroy call
    // stays the last entry in the record.
    ads.DestroyBanner(kBanner);
    Run(1);
    EXPECT_EQ(loads, 3);  // a destroyed banner answers nothing
    EXPECT_FALSE(ads.BannerExists(kBanner));
    const auto calls = ads.Record().Sequence();
    EXPECT_EQ(calls.front(), "call:CreateBanner");
    EXPECT_EQ(calls.back(), "call:DestroyBanner");
}

TEST_F(AdMediationTest, InitialisesWithACountryCodeAndRecordsInOrder) {
    auto controls = Defaults();
    controls.countryCode = "DE";
    LocalAdMediation ads(controls);
    std::string country;
    auto sub = ads.SdkInitialized().Subscribe(
        [&](const AdSdkConfiguration& configuration) { country = configuration.countryCode; });
    ads.SetSdkKey("key");
    ads.InitializeSdk();
    // Initialising is answered in a later frame too, so code that checks directly after the call
    // must expect false.
    EXPECT_FALSE(ads.IsInitialized());
    app.RunFrame();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(country, "DE");
    ads.SetMuted(true);
    EXPECT_TRUE(ads.IsMuted());
    EXPECT_GT(ads.GetScreenDensity(), 0.0f);
    EXPECT_EQ(ads.GetAdaptiveBannerHeight(320), 50.0f);
    EXPECT_EQ(ads.GetAdaptiveBannerHeight(800), 90.0f);

    const auto lines = JsonLines(data.File(files::kAdMediationRecord));
    // The file is read while the service still exists, so entries have to be written as they
    // happen. The four are the two calls, one callback and SetMuted; plain queries such as IsMuted
    // or GetScreenDensity are not recorded.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["kind"], "call");
    EXPECT_EQ(lines[0]["name"], "SetSdkKey");
    EXPECT_EQ(lines[0]["args"]["sdkKey"], "key");
    EXPECT_EQ(lines[1]["name"], "InitializeSdk");
    EXPECT_EQ(lines[2]["kind"], "callback");
    EXPECT_EQ(lines[2]["name"], "OnSdkInitialized");
    EXPECT_EQ(lines[2]["args"]["countryCode"], "DE");
    // Calls and callbacks share one running number that starts at 1.
    EXPECT_EQ(lines[3]["seq"], 4);
    EXPECT_EQ(lines[3]["name"], "SetMuted");
    EXPECT_TRUE(lines[3]["time"].is_number());
}

TEST_F(AdMediationTest, ADataFolderSettingsFileOverridesOneKeyOnly) {
    WriteSettings(files::kAdMediation, {{"watchSeconds", 3}, {"fill", {"fail", "fill"}}});
    const auto controls = LocalAdMediation::ControlsFromSettings();
    EXPECT_EQ(controls.watchSeconds, 3);
    // A fill at the top level holds for all three formats when none has an entry of its own.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
        EXPECT_EQ(controls.Answer(f).fill, (std::vector<bool>{false, true})) << AdFormatName(f);
    EXPECT_EQ(controls.loadDelaySeconds, 0.5);  // the asset's default
    EXPECT_EQ(controls.reward, RewardTiming::BeforeHidden);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);

    WriteSettings(files::kAdMediation, {{"watchSeconds", "long"}});
    // A value of the wrong type costs one warning and falls back to the default of 1, not to the 3
    // from the file written before.
    EXPECT_EQ(LocalAdMediation::ControlsFromSettings().watchSeconds, 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);

    ASSERT_TRUE(File::WriteAllText(data.File(files::kAdMediationSettings), "{broken"));
    EXPECT_EQ(LocalAdMediation::ControlsFromSettings().watchSeconds, 1);
    // The log counts on from the previous step, so a file that cannot be parsed adds exactly one
    // warning and the defaults apply.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

}  // namespace
}  // namespace pev::sdk
