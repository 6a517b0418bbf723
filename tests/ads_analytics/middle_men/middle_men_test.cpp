// The connectors of the ad and analytics side: time and sound stop during a full-screen ad,
// the ad SDK's mute follows the sound setting, deep links reach the per-segment settings,
// the buyer flags become user properties once per run, and the play time is counted.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads_analytics/middle_men/ad_sound_controller_from_player_settings.h"
#include "ads_analytics/middle_men/analytics_user_property_middle_man.h"
#include "ads_analytics/middle_men/deep_link_middle_man.h"
#include "ads_analytics/middle_men/gameplay_duration_counter.h"
#include "ads_analytics/middle_men/sound_controller_for_ads_middle_man.h"
#include "foundation/async/i_initialize_async.h"
#include "foundation/async/sync_context_util.h"
#include "platform/di/container.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"
#include "platform/sdk/ad_mediation_local.h"
#include "platform/sdk/analytics_local.h"
#include "platform/sdk/attribution_local.h"
#include "platform/sdk/audio_middleware_recording.h"
#include "platform/tasks/task_completion_source.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

// Ads whose start and end a test raises by hand, so an ad lasts exactly from Start() to
// Complete(). A show request takes the failing path: it calls onFailed when there is one and
// raises neither event.
class FullScreenAds : public IAdsController {
  public:
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
    void Start() { onAdStarted_.Invoke(); }
    void Complete() { onAdCompleted_.Invoke(); }
};

// Keeps the values given to MuteStatus() in call order, so a test can check how often the sound
// was switched as well as its last state. The base is built with nullptr, and none of these
// overrides calls into it.
class MuteRecordingAudio : public AudioController {
  public:
    MuteRecordingAudio() : AudioController(nullptr) {}
    void PlayOneShot(const std::string&, const std::string&) override {}
    void MuteStatus(bool mute) override { mutes.push_back(mute); }
    void PlayLoopedSound(const std::string&, const std::string&) override {}
    void StopLoopedSound(const std::string&, const std::string&) override {}
    void StartGameSceneSounds() override {}
    void StopGameSceneSounds() override {}
    void PlayMainSceneMusic() override {}
    void PlayGameSceneMusic() override {}
    void SetMainSceneMusic() override {}
    void SetGameSceneMusic() override {}
    std::vector<bool> mutes;
};

class MiddleMenTest : public ::testing::Test {
  protected:
    // The members below are built before this body runs, so analytics exists when it is installed.
    // The reset clears the once-per-run mark, which is shared by the whole process: without it a
    // test would find its properties already counted as sent by an earlier one.
    MiddleMenTest() {
        SyncContextUtil::Initialize();
        sdk::IMainAnalytics::SetInstance(analytics);
        AnalyticsUserPropertyMiddleMan::ResetForTests();
    }
    // This body runs before the members are destroyed, so the services are released while the
    // world and the analytics object are still alive.
    ~MiddleMenTest() override {
        AnalyticsUserPropertyMiddleMan::ResetForTests();
        sdk::ReleaseAllServices();
    }

    // A property that was never set reads as "<unset>", which keeps it apart from one set to the
    // empty text, as DeepLinkLabel is after a link without a label.
    std::string Property(const std::string& name) const {
        auto it = analytics->UserProperties().find(name);
        return it == analytics->UserProperties().end() ? "<unset>" : it->second;
    }

    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalMainAnalytics> analytics =
        std::make_shared<sdk::LocalMainAnalytics>();
};

// ---- ad sound

TEST_F(MiddleMenTest, AFullScreenAdStopsTimeAndSoundAndGivesThemBack) {
    // The middle man is not handed this object. It is installed as the shared instance, and that
    // is where the paused events and the suspended mixer are seen.
    auto middleware = std::make_shared<sdk::RecordingAudioMiddleware>();
    sdk::IAudioMiddleware::SetInstance(middleware);
    auto ads = std::make_shared<FullScreenAds>();
    auto audio = std::make_shared<MuteRecordingAudio>();
    SoundControllerForAdsMiddleMan middleMan{di::Optional<IAdsController>(ads),
                                             di::Optional<AudioController>(audio)};
    // 0.5 differs from both values that follow: the start of the ad sets 0 and its end sets 1. Had
    // the earlier scale been restored, the check after Complete() would read 0.5.
    engine::Time::SetTimeScale(0.5f);  // the game's own scale is not kept
    ads->Start();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(sdk::AudioListener::pause());
    EXPECT_TRUE(middleware->AllEventsPaused());
    EXPECT_TRUE(middleware->MixerSuspended());
    ads->Complete();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(sdk::AudioListener::pause());
    EXPECT_FALSE(middleware->AllEventsPaused());
    EXPECT_FALSE(middleware->MixerSuspended());
    // Comparing the whole list also fails on a repeated call: one mute at the start and one unmute
    // at the end, in that order.
    EXPECT_EQ(audio->mutes, (std::vector<bool>{true, false}));

    // The time scale is 1 at this point, so any reaction to the next Start() would show as 0. The
    // first middle man must also be out of the way before a second one listens to the same ads
    // object.
    middleMan.Dispose();
    ads->Start();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "disposed: no longer listening";

    SoundControllerForAdsMiddleMan inEditor{di::Optional<IAdsController>(ads),
                                            di::Optional<AudioController>(audio)};
    // The platform changes only after the middle man was built, so the editor is recognised when
    // the ad starts and not at construction. The former platform is put back before the check.
    const auto platform = engine::Application::platform();
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    ads->Start();
    engine::Application::SetPlatform(platform);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "nothing changes inside the editor";
}

// A volume of 0 means muted and a volume above 0 means unmuted. The test goes through the three
// moments at which that is applied: when the SDK finishes its start, when the volume changes, and
// when a component is made after the SDK is already up.
TEST_F(MiddleMenTest, TheAdSdkIsMutedWhileTheSoundIsOff) {
    auto ads = std::make_shared<sdk::LocalAdMediation>();
    sdk::IAdMediation::SetInstance(ads);
    auto settings = std::make_shared<SettingsDataModel>();
    // Set before the component exists, so the first mute has to come from reading the stored
    // volume; there is no change event it could have heard.
    settings->SetSound(0);
    auto container = di::Container::Create();
    container->Bind<SettingsDataModel>().FromInstance(settings);
    container->Build();
    auto* object = engine::GameObject::Create("AdSound");
    container->InstantiateComponent<AdSoundControllerFromPlayerSettings>(*object);
    world.RunFrames(1);
    EXPECT_FALSE(ads->IsMuted()) << "not before the SDK has initialised";
    ads->InitializeSdk();
    ASSERT_TRUE(world.RunUntil([&] { return ads->IsInitialized(); }, 600));
    world.RunFrames(1);
    EXPECT_TRUE(ads->IsMuted()) << "set when the SDK initialised";

    struct Step {
        float sound;
        bool muted;
    };
    // 0 to 0.5 unmutes; 0.5 to 0 mutes; 0 to 0.3 unmutes; the same value again changes
    // nothing, even when the switch was moved meanwhile.
    for (const Step& s : {Step{0.5f, false}, Step{0, true}, Step{0.3f, false}}) {
        // No frame runs between the new volume and the check, so the SDK's switch has to follow
        // within the SetSound() call itself.
        settings->SetSound(s.sound);
        EXPECT_EQ(ads->IsMuted(), s.muted) << s.sound;
    }
    // The switch is put by hand to the opposite of what 0.3 asks for. If the repeated 0.3 reached
    // the SDK, it would show as unmuted.
    ads->SetMuted(true);
    settings->SetSound(0.3f);
    EXPECT_TRUE(ads->IsMuted()) << "the same volume does nothing";

    // Made after the SDK started: set at once.
    settings->SetSound(0);
    // The first component has just muted the SDK because the volume went to 0. Undoing that by
    // hand leaves the start of the second component as the only thing that can mute it again.
    ads->SetMuted(false);
    container->InstantiateComponent<AdSoundControllerFromPlayerSettings>(
        *engine::GameObject::Create("Second"));
    world.RunFrames(1);
    EXPECT_TRUE(ads->IsMuted());

    // This container has no SettingsDataModel bound. The component must still be created and run a
    // frame, and report the lack with its log line.
    auto bare = di::Container::Create();
    bare->Build();
    bare->InstantiateComponent<AdSoundControllerFromPlayerSettings>(
        *engine::GameObject::Create("Bare"));
    world.RunFrames(1);
    EXPECT_TRUE(log.ContainsExact(AdSoundControllerFromPlayerSettings::kNoSettings));
}

// ---- deep links

// A per-segment service whose start and loads the test sees and ends.
class SegmentService : public IShopRewardsSegment {
  public:
    // The task stays open until the test calls start.TrySetResult(), so the test decides when this
    // service counts as started.
    tasks::Task<> InitializeTask() const override { return start.Task(); }
    tasks::Task<> LoadData(const std::string& label) override {
        // This is a plain function and not a coroutine, so the exception leaves the call itself
        // and does not arrive in a returned task. It is thrown before the push, so a failed load
        // leaves no entry.
        if (fails) throw std::runtime_error("shop rewards broke");
        loads.push_back(label);
        return tasks::CompletedTask();
    }
    tasks::TaskCompletionSource<> start;
    std::vector<std::string> loads;
    bool fails = false;
};

class DeepLinkTest : public MiddleMenTest {
  protected:
    // The attribution service is installed before the component is added, so it is already there
    // whatever the component does on creation. The base fixture's destructor releases it with the
    // other services.
    DeepLinkTest() {
        sdk::IAttribution::SetInstance(std::make_shared<sdk::LocalAttribution>());
        component =
            engine::GameObject::Create("Attribution")->AddComponent<AttributionSdkComponent>();
    }

    // The rewarded-ad settings are left empty, so each test here also covers a missing dependency.
    // The tests call this themselves because the stored segment is looked up at creation:
    // preferences have to be written first.
    std::unique_ptr<DeepLinkMiddleMan> Make() {
        return std::make_unique<DeepLinkMiddleMan>(di::Optional<IInterstitialShowCondition>(gate),
                                                   di::Optional<RewardedAdsRemoteConfigManager>(),
                                                   di::Optional<IShopRewardsSegment>(shop),
                                                   engine::Ref<AttributionSdkComponent>(component));
    }

    // The gate's contract as the middle man uses it.
    class Gate : public IInterstitialShowCondition {
      public:
        bool ShowInterstitial(const std::string&) override { return false; }
        bool CanShowInterstitial() override { return false; }
        tasks::Task<> InitializeTask() const override { return start.Task(); }
        void SetInitializeTask(tasks::Task<>) override {}
        int DataVersion() const override { return 1; }
        void SetDataVersion(int) override {}
        tasks::Task<> LoadData(const std::string& deeplink) override {
            loads.push_back(deeplink);
            return tasks::CompletedTask();
        }
        void AdShownActions() override {}
        tasks::TaskCompletionSource<> start;
        std::vector<std::string> loads;
    };

    AttributionSdkComponent* component = nullptr;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::shared_ptr<SegmentService> shop = std::make_shared<SegmentService>();
};

TEST_F(DeepLinkTest, AStoredSegmentIsAppliedAtOnceAndNoLinkIsListenedFor) {
    engine::Preferences::SetString("DeepLinkUserSegment", "Seg");
    engine::Preferences::SetString("DeepLinkCampaignSource", "spring");
    auto middleMan = Make();
    EXPECT_TRUE(gate->loads.empty()) << "each waits for its service's start";
    // Until now both start tasks were open and nothing was loaded. Ending them lets the waiting
    // routines go on, and the two frames give their continuations time to run.
    gate->start.TrySetResult();
    shop->start.TrySetResult();
    world.RunFrames(2);
    EXPECT_EQ(gate->loads, (std::vector<std::string>{"Seg"}));
    EXPECT_EQ(shop->loads, (std::vector<std::string>{"Seg"}));
    EXPECT_EQ(Property("DeepLinkLabel"), "Seg");
    EXPECT_EQ(Property("DeepLinkCampaignSource"), "spring");
    EXPECT_TRUE(log.Contains("DeepLinkMiddleMan | No rewarded-ad settings"));

    // The link carries a different label, so had it been heard, a second load with "Other" would
    // follow. The count staying at 1 shows that a segment stored at creation rules out the
    // subscription.
    component->DeferredDeeplinkCallback("pevrona://label=Other&campaignsource=x?y");
    world.RunFrames(2);
    EXPECT_EQ(gate->loads.size(), 1u) << "not subscribed";
}

// What is stored decides what an empty label means. The first link finds nothing stored and loads
// the empty text, the second stores "vip", and the third, the same text as the first, then ends
// with "vip".
TEST_F(DeepLinkTest, ALinkAppliesItsSegmentAnEmptyOneTheStoredOrEmptyText) {
    auto middleMan = Make();
    gate->start.TrySetResult();
    shop->start.TrySetResult();
    world.RunFrames(2);
    EXPECT_TRUE(gate->loads.empty()) << "no segment stored: waits for a link";

    component->DeferredDeeplinkCallback("pevrona://label=&campaignsource=?x");
    world.RunFrames(2);
    EXPECT_EQ(gate->loads, (std::vector<std::string>{""})) << "nothing stored: the empty text";
    EXPECT_EQ(Property("DeepLinkLabel"), "");

    // The label runs from "label=" to the "&", and the campaign source ends at the "?":
    // "label=vip&campaignsource=spring?x" gives "vip" and "spring", and the "x" is dropped.
    component->DeferredDeeplinkCallback("pevrona://label=vip&campaignsource=spring?x");
    world.RunFrames(2);
    EXPECT_EQ(gate->loads.back(), "vip");
    EXPECT_EQ(Property("DeepLinkCampaignSource"), "spring");

    component->DeferredDeeplinkCallback("pevrona://label=&campaignsource=?x");
    world.RunFrames(2);
    EXPECT_EQ(gate->loads.back(), "vip") << "an empty segment keeps the stored one";
}

// The shop starts first and its load throws; its message in the log shows that the exception was
// caught there. The gate's start is still open at that moment, so its later load shows that a
// waiting routine outlives the failure of another.
TEST_F(DeepLinkTest, OneFailingRoutineStopsNeitherOther) {
    engine::Preferences::SetString("DeepLinkUserSegment", "Seg");
    shop->fails = true;
    auto middleMan = Make();
    shop->start.TrySetResult();
    world.RunFrames(2);
    EXPECT_TRUE(log.Contains("shop rewards broke"));
    EXPECT_TRUE(gate->loads.empty());
    gate->start.TrySetResult();
    world.RunFrames(2);
    EXPECT_EQ(gate->loads, (std::vector<std::string>{"Seg"}));
}

// ---- user properties

class BattlePass : public IBattlePassOwnership {
  public:
    bool IsOwned() const override { return owned; }
    bool IsBpBuyer() const override { return buyer; }
    Subscription OnChanged(OnChangeHandler handler) override {
        return changed.Subscribe(std::move(handler));
    }
    // Handlers receive the current object first and the former state second. The former state is a
    // separate object with only the two flags copied, and the new flags are stored before
    // Invoke(), so a handler can compare both sides of the change.
    void Set(bool newOwned, bool newBuyer) {
        BattlePass old;
        old.owned = owned;
        old.buyer = buyer;
        owned = newOwned;
        buyer = newBuyer;
        changed.Invoke(*this, old);
    }
    bool owned = false;
    bool buyer = false;
    Event<const IBattlePassOwnership&, const IBattlePassOwnership&> changed;
};

// Has no start task to wait for, unlike StartingServerUser further down, so its id can only be
// picked up at once, when initialized is already true at creation.
class ServerUser : public IGameServerUser {
  public:
    bool IsInitialized() const override { return initialized; }
    std::string UserId() const override { return "user-7"; }
    bool initialized = false;
};

TEST_F(MiddleMenTest, TheFlagsAreSetOncePerRunThenOnTheirChangesOnly) {
    auto core = std::make_shared<CoreDataModel>();
    auto pass = std::make_shared<BattlePass>();
    pass->owned = true;
    auto banners = std::make_shared<BannersDataModel>();
    auto server = std::make_shared<ServerUser>();
    server->initialized = true;
    AnalyticsUserPropertyMiddleMan middleMan{
        di::Optional<CoreDataModel>(core), di::Optional<IBattlePassOwnership>(pass),
        di::Optional<IGameServerUser>(server), di::Optional<BannersDataModel>(banners)};
    // Flags are sent as the texts "1" and "0". Only the pass was marked as owned above, so
    // isBPActive is the only one of the four at "1".
    EXPECT_EQ(Property("isBuyer"), "0");
    EXPECT_EQ(Property("isBPActive"), "1");
    EXPECT_EQ(Property("isBPBuyer"), "0");
    EXPECT_EQ(Property("isBannerBuyer"), "0");
    EXPECT_EQ(Property("NakamaID"), "user-7");

    // Counts the recorded calls instead of looking at the value, because sending the same value
    // twice would leave the property looking untouched.
    auto count = [&](const std::string& name) {
        int n = 0;
        for (const auto& entry : analytics->Record().Named("SetUserProperty"))
            if (entry.args.value("name", "") == name) ++n;
        return n;
    };
    core->SetCurrentLevel(9);
    EXPECT_EQ(count("isBuyer"), 1) << "another core field sets nothing";
    // The first call turns false into true and brings the count from 1, sent at creation, to 2.
    // The second call changes nothing and must not send again.
    core->SetIsBuyer(true);
    core->SetIsBuyer(true);
    EXPECT_EQ(Property("isBuyer"), "1");
    EXPECT_EQ(count("isBuyer"), 2) << "once, on the real change";
    // The pass was owned before and stays so; only the buyer flag goes from false to true.
    pass->Set(true, true);
    EXPECT_EQ(Property("isBPBuyer"), "1");
    banners->SetNumberOfViews(1);
    EXPECT_EQ(count("isBannerBuyer"), 1);
    banners->SetIsBought(true);
    EXPECT_EQ(Property("isBannerBuyer"), "1");

    // A second one in the same run sets nothing at creation.
    const int before = analytics->Record().Count("SetUserProperty");
    server->initialized = false;
    // No reset comes in between, so this still belongs to the same run and the total of sent
    // properties must not move. The game server is left out this time: its log line appears even
    // though the properties were sent before.
    AnalyticsUserPropertyMiddleMan second{
        di::Optional<CoreDataModel>(core), di::Optional<IBattlePassOwnership>(pass),
        di::Optional<IGameServerUser>(), di::Optional<BannersDataModel>(banners)};
    EXPECT_EQ(analytics->Record().Count("SetUserProperty"), before);
    EXPECT_TRUE(log.Contains("AnalyticsUserPropertyMiddleMan | No game server"));
}

// A session system that is still signing in when the middle man is made: the id follows the
// start, once.
class StartingServerUser : public IGameServerUser, public IInitializeAsync {
  public:
    bool IsInitialized() const override { return initialized; }
    std::string UserId() const override { return "user-8"; }
    // The middle man is given this object as an IGameServerUser, so it has to find the start task
    // through the object's second interface.
    tasks::Task<> InitializeAsync() override { return start.Task(); }
    bool initialized = false;
    tasks::TaskCompletionSource<> start;
};

TEST_F(MiddleMenTest, TheServerIdIsSetOnceTheSessionIsUp) {
    // The order of the two turns matters, since they share one analytics object. With the
    // signed-in turn first, "user-8" would still be there when the other turn expects "<unset>".
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "no server");
        AnalyticsUserPropertyMiddleMan::ResetForTests();
        auto server = std::make_shared<StartingServerUser>();
        AnalyticsUserPropertyMiddleMan middleMan{
            di::Optional<CoreDataModel>(), di::Optional<IBattlePassOwnership>(),
            di::Optional<IGameServerUser>(server), di::Optional<BannersDataModel>()};
        world.RunFrames(2);
        EXPECT_EQ(Property("NakamaID"), "<unset>");
        // The flag is set before the start ends, because it is read once the wait is over. In the
        // first turn the start succeeds with the flag still false, so a finished start alone must
        // not send an id.
        server->initialized = signedIn;
        server->start.TrySetResult();
        world.RunFrames(2);
        EXPECT_EQ(Property("NakamaID"), signedIn ? "user-8" : "<unset>");
    }
}

// ---- play time

TEST_F(MiddleMenTest, PlayTimeGrowsOnlyWithFocusAndEachStartIsCounted) {
    // The total goes on from the stored value: 10 and 3 s with focus make 13, the 50 s without
    // focus add nothing, and 2 s more make 15. The tolerance of 0.3 leaves room for one frame of
    // 0.25 s.
    engine::Preferences::SetFloat(GameplayDurationCounter::GameplayDurationKey, 10);
    auto* object = engine::GameObject::Create("Counter");
    object->AddComponent<GameplayDurationCounter>();
    // No frame has run yet, so the session is counted while the component is being added.
    EXPECT_EQ(engine::Preferences::GetInt("sessionCount"), 1);
    world.App().RunSeconds(3, 0.25);
    engine::Application::NotifyFocusChanged(false);
    EXPECT_NEAR(GameplayDurationCounter::GameplayDuration(), 13, 0.3);
    world.App().RunSeconds(50, 0.25);
    EXPECT_NEAR(GameplayDurationCounter::GameplayDuration(), 13, 0.3) << "no focus, no time";
    engine::Application::NotifyFocusChanged(true);
    world.App().RunSeconds(2, 0.25);
    engine::Application::NotifyFocusChanged(false);
    EXPECT_NEAR(GameplayDurationCounter::GameplayDuration(), 15, 0.3);
    EXPECT_FALSE(engine::Preferences::Store().Dirty()) << "flushed on the loss of focus";

    // The session count lives in the preferences and not in the component, so it outlasts the
    // destroyed counter and the next one raises it from 1 to 2.
    engine::Object::Destroy(object);
    world.RunFrames(1);
    engine::GameObject::Create("Again")->AddComponent<GameplayDurationCounter>();
    EXPECT_EQ(engine::Preferences::GetInt("sessionCount"), 2);
    engine::Application::NotifyFocusChanged(false);
}

}  // namespace
}  // namespace pev
