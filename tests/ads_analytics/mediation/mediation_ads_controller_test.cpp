/*
 * Runs the mediation controller against the local ad SDK in simulated time and checks its loads,
 * retries, callbacks and events. Start scripts the SDK, installs it as the global instance, builds
 * the controller around a gate whose answer the test sets, and waits for initialisation. A test
 * then waits for a ready ad, asks for a show, lets the world run and compares counters. The
 * counters belong to the fixture and add up, so tests with several cases either reset them or
 * compare differences. Some tests also tear down and start again within their body to get a fresh
 * SDK for each case.
 */
#include "ads_analytics/mediation/mediation_ads_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/interstitial/interstitial_shown_model.h"
#include "ads_analytics/mediation/local_rewarded_answer.h"
#include "foundation/async/task_extensions.h"
#include "platform/engine/time.h"
#include "platform/sdk/ad_mediation_local.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using sdk::AdFormat;

// The local SDK, with the time of every load it was asked for.
class TimedMediation : public sdk::LocalAdMediation {
  public:
    explicit TimedMediation(sdk::AdMediationControls controls)
        : LocalAdMediation(std::move(controls)) {}
    // Notes the time before passing the call on, so the distance between two entries covers the
    // SDK's delay in answering plus the controller's wait before it tried again.
    void LoadInterstitial(const std::string& unit) override {
        interstitialLoads.push_back(engine::Time::unscaledTime());
        LocalAdMediation::LoadInterstitial(unit);
    }
    void LoadRewardedAd(const std::string& unit) override {
        rewardedLoads.push_back(engine::Time::unscaledTime());
        LocalAdMediation::LoadRewardedAd(unit);
    }
    std::vector<float> interstitialLoads, rewardedLoads;
};

// Answers each show request with the value of allow, and keeps the tags it was asked about and the
// number of times it was told an ad had been shown. The loading methods are there only to satisfy
// the interface.
class Gate : public IInterstitialShowCondition {
  public:
    bool ShowInterstitial(const std::string& tag) override {
        tags.push_back(tag);
        return allow;
    }
    bool CanShowInterstitial() override { return allow; }
    tasks::Task<> InitializeTask() const override { return {}; }
    void SetInitializeTask(tasks::Task<>) override {}
    int DataVersion() const override { return 1; }
    void SetDataVersion(int) override {}
    tasks::Task<> LoadData(const std::string&) override { return {}; }
    void AdShownActions() override { ++adShownActions; }

    bool allow = true;
    int adShownActions = 0;
    std::vector<std::string> tags;
};

// Counts the answers to one show. The callbacks hold a pointer to this object, so it must stay in
// scope until the show has ended; the tests therefore run the world before leaving the block.
struct Answers {
    int success = 0, fail = 0;
    std::function<void()> OnSuccess() {
        return [this] { ++success; };
    }
    std::function<void()> OnFail() {
        return [this] { ++fail; };
    }
};

class MediationAdsControllerTest : public ::testing::Test {
  protected:
    // Overrides two timings in its own copy of the controls: a load is answered after 0.1 s and an
    // ad is watched for 1 s. The waits and tolerances in the tests are worked out from these two
    // numbers.
    void Start(sdk::AdMediationControls controls) {
        controls.loadDelaySeconds = 0.1;
        controls.watchSeconds = 1;
        sdk = std::make_shared<TimedMediation>(controls);
        // The instance has to be in place before the controller initialises, since the controller
        // is not handed the SDK directly.
        sdk::IAdMediation::SetInstance(sdk);
        ads = std::make_shared<MediationAdsController>(gate, model);
        // A second party that counts shown interstitials in the same model, beside the controller
        // itself.
        actions = std::make_unique<OnInterstitialShownActions>(model, ads);
        subs += ads->OnAdStarted().Subscribe([this] { ++started; });
        subs += ads->OnAdCompleted().Subscribe([this] { ++completed; });
        subs += ads->OnInterstitialAdShown().Subscribe([this] { ++interstitialShown; });
        subs += ads->OnRewardedAdShown().Subscribe([this] { ++rewardedShown; });
        TaskExtensions::FireAndForget(ads->InitializeAsync());
        ASSERT_TRUE(world.RunUntil([&] { return ads->IsInitialized(); }, 30));
    }
    // Listeners go first, then the controller, and the SDK instance last, so nothing still alive
    // is left without it. Tests call this themselves as well, sometimes before the first Start, so
    // it has to cope with members that are already empty.
    void TearDown() override {
        subs.Clear();
        actions.reset();
        ads.reset();
        sdk::IAdMediation::SetInstance(nullptr);
    }
    bool WaitReady(AdFormat format) {
        return world.RunUntil(
            [&] {
                return format == AdFormat::Interstitial ? ads->IsInterstitialAdReady("")
                                                        : ads->IsRewardedAdReady("");
            },
            120);
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<InterstitialShownModel> model = std::make_shared<InterstitialShownModel>();
    std::shared_ptr<TimedMediation> sdk;
    std::shared_ptr<MediationAdsController> ads;
    std::unique_ptr<OnInterstitialShownActions> actions;
    SubscriptionBag subs;
    int started = 0, completed = 0, interstitialShown = 0, rewardedShown = 0;
};

TEST_F(MediationAdsControllerTest, StartUpHandsTheKeyAndLoadsBothFullScreenFormats) {
    Start({});
    EXPECT_EQ(sdk->SdkKey().size(), 86u) << "the configured key, not a literal";
    EXPECT_EQ(sdk->interstitialLoads.size(), 1u);
    EXPECT_EQ(sdk->rewardedLoads.size(), 1u);
    EXPECT_FALSE(log.Contains(sdk->SdkKey())) << "the key is never logged";
}

// Ten failures in a row wait 2, 4, ..., 64, 64 s; a fill resets the count, so after a close
// (reloaded 1 s later) the next failure waits 2 s again.
TEST_F(MediationAdsControllerTest, LoadRetriesGrowToSixtyFourSecondsAndASuccessRestartsThem) {
    sdk::AdMediationControls controls;
    // Twelve scripted answers: ten failures to climb the waits, one fill to reset them, and one
    // more failure to show that the climb starts over.
    std::vector<bool> fill(10, false);
    fill.push_back(true);
    fill.push_back(false);
    controls.AnswerEveryFormat({fill, false});
    Start(controls);
    // The ten waits add up to 382 s, and ten answers of 0.1 s bring that to 383 s. The limit of
    // 8000 frames of 0.05 s allows 400 s, so the loop ends by itself even if the retries stop.
    for (int i = 0; i < 8000 && sdk->interstitialLoads.size() < 11; ++i) world.RunFrame(0.05);
    ASSERT_EQ(sdk->interstitialLoads.size(), 11u);
    const std::vector<float> expected{2, 4, 8, 16, 32, 64, 64, 64, 64, 64};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const float gap = sdk->interstitialLoads[i + 1] - sdk->interstitialLoads[i];
        EXPECT_NEAR(gap, expected[i] + 0.1f, 0.15f) << "the answer's 0.1 s, then the wait";
    }
    ASSERT_TRUE(WaitReady(AdFormat::Interstitial));
    EXPECT_EQ(ads->InterstitialRetryAttempt(), 0);

    Answers a;
    ads->ShowInterstitialAds(a.OnSuccess(), a.OnFail(), "", "GameWin");
    // The success callback marks the close, so the time read right after it is the starting point
    // for the reload.
    ASSERT_TRUE(world.RunUntil([&] { return a.success == 1; }, 200));
    const float closedAt = engine::Time::unscaledTime();
    ASSERT_TRUE(world.RunUntil([&] { return sdk->interstitialLoads.size() == 12; }, 200));
    EXPECT_NEAR(sdk->interstitialLoads[11] - closedAt, 1.0f, 0.05f) << "reload 1 s after a close";
    ASSERT_TRUE(world.RunUntil([&] { return sdk->interstitialLoads.size() == 13; }, 400));
    // The twelfth load fails after 0.1 s and the count was reset by the fill, so the next one
    // follows after the shortest wait of 2 s.
    EXPECT_NEAR(sdk->interstitialLoads[12] - sdk->interstitialLoads[11], 2.1f, 0.1f);
}

TEST_F(MediationAdsControllerTest, AClosedInterstitialAnswersOnceAndCountsTwice) {
    Start({});
    ASSERT_TRUE(WaitReady(AdFormat::Interstitial));
    Answers a;
    ads->ShowInterstitialAds(a.OnSuccess(), a.OnFail(), "", "GameWin");
    // The start is announced inside the call, while the success or failure needs frames to run.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(a.success + a.fail, 0) << "nothing answers inside the call";
    world.RunSeconds(2.0);
    EXPECT_EQ(a.success, 1);
    EXPECT_EQ(a.fail, 0);
    EXPECT_EQ(interstitialShown, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(gate->adShownActions, 1);
    EXPECT_EQ(model->ShownInterstitialCount(), 2) << "the service one, the shown actions one";
    EXPECT_EQ(gate->tags, std::vector<std::string>{"GameWin"});
}

TEST_F(MediationAdsControllerTest, TheShowTableOfInterstitials) {
    struct Case {
        const char* name;
        bool allow, fill, displayFails;
        int loadsAfter;  // loads asked by the call
        int fail, completed, shown;
    };
    // The first row would have an ad ready, which shows that the gate is asked before anything
    // else and that a refusal neither loads nor completes. Only a display that was really
    // attempted leads to a completion, even though it failed and nothing was shown.
    const Case cases[] = {
        {"the gate refuses: only the failure, nothing loaded", false, true, false, 0, 1, 0, 0},
        {"allowed, none ready: a load and the failure", true, false, false, 1, 1, 0, 0},
        {"a display failure: the failure and a completion", true, true, true, 0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an SDK scripted in its own way, and the old subscriptions must be gone
        // before Start adds new ones, or the counters would rise twice.
        TearDown();
        started = completed = interstitialShown = rewardedShown = 0;
        sdk::AdMediationControls controls;
        controls.AnswerEveryFormat({{c.fill}, c.displayFails});
        gate->allow = c.allow;
        Start(controls);
        // Long enough for the first load's answer at 0.1 s and short enough to stay ahead of the
        // first retry at about 2.1 s, so the load count changes only through the call.
        world.RunSeconds(0.5);
        const std::size_t loads = sdk->interstitialLoads.size();
        Answers a;
        ads->ShowInterstitialAds(a.OnSuccess(), a.OnFail(), "", "GameLose");
        // Compared before a frame runs, so this counts just the load that the call itself asked
        // for.
        EXPECT_EQ(sdk->interstitialLoads.size() - loads, static_cast<std::size_t>(c.loadsAfter));
        world.RunSeconds(0.5);
        EXPECT_EQ(a.fail, c.fail);
        EXPECT_EQ(a.success, 0);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(interstitialShown, c.shown);
        ads->ShowInterstitialAds(nullptr, nullptr, "", "GameLose");  // empty callbacks skipped
        world.RunSeconds(0.5);
    }
}

// A rewarded ad closed before its reward answers the failure once (and later shows keep
// their own callbacks); a reward that follows the close is still granted, once.
TEST_F(MediationAdsControllerTest, EveryRewardedShowEndsInExactlyOneAnswer) {
    struct Case {
        const char* name;
        sdk::RewardTiming timing;
        int reward, fail;
    };
    const Case cases[] = {
        {"rewarded before the close", sdk::RewardTiming::BeforeHidden, 1, 0},
        {"rewarded after the close", sdk::RewardTiming::AfterHidden, 1, 0},
        {"closed before the reward", sdk::RewardTiming::Never, 0, 1},
    };
    Start({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes the script of the running SDK, so all three cases use the same controller. State
        // left over from one show would therefore be seen in the next.
        sdk->Controls().reward = c.timing;
        ASSERT_TRUE(WaitReady(AdFormat::Rewarded));
        const std::size_t loads = sdk->rewardedLoads.size();
        const int completedBefore = completed, shownBefore = rewardedShown;
        const int gateBefore = gate->adShownActions;
        Answers a;
        ads->ShowRewardedAds(a.OnSuccess(), a.OnFail(), "", "LifeShop");
        // The ad lasts 1 s, so it has just closed. The reload is already counted here, whereas an
        // interstitial waits another second before it loads again.
        world.RunSeconds(1.1);
        EXPECT_EQ(sdk->rewardedLoads.size(), loads + 1) << "reloaded at once after the close";
        // Gives a late reward time to arrive, or the wait for it time to run out, before the
        // answers are compared.
        world.RunSeconds(1.0);
        EXPECT_EQ(a.success, c.reward);
        EXPECT_EQ(a.fail, c.fail);
        EXPECT_EQ(completed - completedBefore, 1);
        EXPECT_EQ(rewardedShown - shownBefore, 1);
        EXPECT_EQ(gate->adShownActions - gateBefore, 1) << "a rewarded close restarts the timer";
        EXPECT_TRUE(
            log.Contains(std::string(MediationAdsController::kRewardedPlacement) + "LifeShop"));
    }
    // No ad ready: the failure in the call, and one load.
    sdk->Controls().Answer(AdFormat::Rewarded).fill = {false};
    // The ad that was already loaded has to go, or the show would use it and never reach the case
    // without an ad.
    sdk->ExpireLoaded(AdFormat::Rewarded);
    Answers none;
    const std::size_t loads = sdk->rewardedLoads.size();
    ads->ShowRewardedAds(none.OnSuccess(), none.OnFail(), "", "PlayOn_Step1");
    // No frame has run since the call, so this failure was answered inside it.
    EXPECT_EQ(none.fail, 1);
    EXPECT_EQ(sdk->rewardedLoads.size(), loads + 1);
}

// A show that starts while the closed one still waits for its reward: the closed one fails
// first, then the new one keeps its own callbacks.
TEST_F(MediationAdsControllerTest, ANewShowEndsTheClosedOneAndClearsItsCallbacks) {
    sdk::AdMediationControls controls;
    controls.reward = sdk::RewardTiming::Never;
    Start(controls);
    ASSERT_TRUE(WaitReady(AdFormat::Rewarded));
    Answers first, second;
    ads->ShowRewardedAds(first.OnSuccess(), first.OnFail(), "", "PlayOn_Step1");
    world.RunSeconds(1.05);  // closed, the reward's wait still running
    // Applies to the second show only, since the first ad has already closed without a reward.
    sdk->Controls().reward = sdk::RewardTiming::BeforeHidden;
    // The reload starts right after the close and fills in 0.1 s, so the second show can begin
    // while the first is still unanswered.
    ASSERT_TRUE(WaitReady(AdFormat::Rewarded));
    ads->ShowRewardedAds(second.OnSuccess(), second.OnFail(), "", "PlayOn_Step2");
    world.RunSeconds(2.0);
    // Had the second show's reward gone to the first one's callbacks, this count would be 1 and
    // the second one's 0.
    EXPECT_EQ(first.success, 0);
    EXPECT_EQ(first.fail, 1) << "answered once, before the next show";
    EXPECT_EQ(second.success, 1);
    EXPECT_EQ(second.fail, 0);
}

TEST(AdRevenueInfoTest, TheConstructorTakesTheRevenueBeforeTheCountry) {
    // Nearly all the arguments are strings, so two of them in the wrong order would still compile.
    // Checking the texts on either side of the number pins down its place.
    const AdRevenueInfo info("unit", "INTER", "net", "np", "GameWin", "cr", "wf", 0.25, "DE");
    EXPECT_EQ(info.CountryCode, "DE");
    EXPECT_DOUBLE_EQ(info.Revenue, 0.25);
    EXPECT_EQ(info.Waterfall, "wf");
}

// The script's rewarded answer is the rewarded unit's alone: interstitials keep loading and
// displaying, and banners keep filling.
TEST_F(MediationAdsControllerTest, ARewardedAnswerLeavesTheOtherFormatsTheirOwn) {
    for (const std::string answer : {"none", "fail"}) {
        SCOPED_TRACE(answer);
        // A new SDK for each answer, so nothing scripted in the previous pass remains.
        TearDown();
        interstitialShown = 0;
        Start({});
        // Both formats are loaded before the answer is set, so the rewarded failure has to come
        // about even though an ad was already waiting.
        ASSERT_TRUE(WaitReady(AdFormat::Interstitial));
        ASSERT_TRUE(WaitReady(AdFormat::Rewarded));
        ASSERT_TRUE(SetLocalRewardedAnswer(answer, ads.get()));

        Answers rewarded;
        ads->ShowRewardedAds(rewarded.OnSuccess(), rewarded.OnFail(), "", "LifeShop");
        // Longer than the 1 s an ad is watched, so a success would have shown up by now if one
        // were coming.
        world.RunSeconds(1.5);
        EXPECT_EQ(rewarded.success, 0);
        EXPECT_EQ(rewarded.fail, 1);

        // The interstitial displays, and its reload after the close fills again.
        ads->ShowInterstitialAds(nullptr, nullptr, "", "GameWin");
        world.RunSeconds(1.5);
        EXPECT_EQ(interstitialShown, 1);
        EXPECT_EQ(sdk->Record().Count("OnInterstitialDisplayFailed"), 0);
        // Needs a further load to fill after the close, which would not happen if the rewarded
        // answer had been applied to interstitials too.
        EXPECT_TRUE(WaitReady(AdFormat::Interstitial));

        // Taken as a starting value, so that the check below counts only the banner created here.
        const int bannersLoaded = sdk->Record().Count("OnBannerAdLoaded");
        sdk->CreateBanner("banner-unit", sdk::BannerPosition::BottomCenter);
        world.RunSeconds(0.5);
        EXPECT_EQ(sdk->Record().Count("OnBannerAdLoaded"), bannersLoaded + 1);
        EXPECT_EQ(sdk->Record().Count("OnBannerAdLoadFailed"), 0);
    }
}

}  // namespace
}  // namespace pev
