/*
 * Drives the rewarded-ad buttons from the press to the outcome, with an ad service that keeps its
 * callbacks until the test answers them. A press asks the placement for a video, the answer goes
 * back to the placement, which grants through the signal bus, and the button then decides whether
 * it stays visible. The fixture shares one ad service, clock, record and bus among these parts,
 * and a test steers them mostly through the ready flag. Bindings have to be in the container
 * before a component is instantiated, because the component gets its services at that moment. The
 * later tests look at the sprites and notices of the controller and at the pre-play button.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/rewarded/rewarded_ad_buttons.h"
#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "ads_analytics/rewarded/rewarded_ad_play_on_step1.h"
#include "ads_analytics/test_ads.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "levelend/pre_play/pre_play_bar_ui.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "startup/ads/rewarded_button_controller.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/audio/recording_audio_controller.h"

namespace pev {
namespace {

// An ad service whose rewarded answer comes later, when the test gives it, as a real video
// answers after it has played.
class DeferredAds : public IAdsController {
  public:
    // Interstitials play no part in these tests, so they fail at once. The check is needed because
    // calling an empty std::function throws.
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
    bool IsRewardedAdReady(const std::string&) override { return ready; }
    void ShowRewardedAds(std::function<void()> onClaimReward, std::function<void()> onClaimFail,
                         const std::string&, const std::string& tag) override {
        // One tag is added per show, so the size of this list is also the number of videos asked
        // for.
        tags.push_back(tag);
        reward_ = std::move(onClaimReward);
        fail_ = std::move(onClaimFail);
    }
    // One answer per show; both callbacks are let go, as the service does.
    void Reward() { Answer(reward_); }
    void Fail() { Answer(fail_); }
    void Loaded() { onRewardedAdLoaded_.Invoke(); }

    bool ready = true;
    std::vector<std::string> tags;

  private:
    // Takes the chosen callback out and clears both before it calls. A callback that asks for the
    // next video can then store new callbacks without having them wiped afterwards, and a second
    // answer to the same show does nothing. The parameter refers to one of the two members, so the
    // callback must be moved out before they are cleared.
    void Answer(std::function<void()>& which) {
        auto answer = std::move(which);
        reward_ = nullptr;
        fail_ = nullptr;
        if (answer) answer();
    }

    std::function<void()> reward_;
    std::function<void()> fail_;
};

class PlayOnInitializer : public RewardedAdPlayOnInitializer {
  public:
    // The data is set directly in the constructor, so the cap is known before a placement is built
    // on this initializer.
    explicit PlayOnInitializer(int cap) : RewardedAdPlayOnInitializer(PathData("", "", "")) {
        auto data = std::make_shared<RewardedAdRemoteDataBase>();
        data->maxRewardedCount = cap;
        SetCurrentData(data);
    }
};

// Always reports no connection and never raises its change event, so a listener is left with what
// it asks for itself.
class Offline : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    bool CanConnect() override { return false; }

  private:
    Event<bool> changed_;
};

class RewardedAdButtonTest : public ::testing::Test {
  protected:
    RewardedAdButtonTest() {
        bus->DeclareSignal<SignalPlayOnSuccess>();
        // Notes at each grant whether the button was still visible, which lets a test tell a grant
        // before hiding from a grant after it. The null check covers a grant that comes when the
        // button has been destroyed.
        continues_ = bus->Subscribe<SignalPlayOnSuccess>([this](const SignalPlayOnSuccess&) {
            ++continues;
            shownWhenGranted.push_back(button && button->IsShown());
        });
        // The clock is set to one fixed moment, so all watches of a test fall on the same day and
        // the daily count is not reset midway.
        clock->SetMockUtcNow(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(1'709'510'400));
        container->Bind<IAdsController>().FromInstance(ads);
        container->Bind<AudioController>().FromInstance(
            std::make_shared<test::RecordingAudioController>());
        container->Bind<RewardedAdPlayOnStep1>().FromInstance(
            std::make_shared<RewardedAdPlayOnStep1>(ads, clock, record, bus,
                                                    std::make_shared<PlayOnInitializer>(2)));
    }
    // The engine button is added first, since the tests press it through the new component. The
    // result is a plain pointer to an object the engine owns, so a test that destroys the object
    // must also clear the member.
    RewardedAdPlayOnStep1Button* Create() {
        auto* object = engine::GameObject::CreateUI("PlayOnWatch");
        object->AddComponent<engine::Button>();
        button = container->InstantiateComponent<RewardedAdPlayOnStep1Button>(*object);
        return button;
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<DeferredAds> ads = std::make_shared<DeferredAds>();
    std::shared_ptr<DefaultDateTimeNowProvider> clock =
        std::make_shared<DefaultDateTimeNowProvider>();
    std::shared_ptr<RewardedAdDataModel> record = std::make_shared<RewardedAdDataModel>();
    RewardedAdPlayOnStep1Button* button = nullptr;
    int continues = 0;
    std::vector<bool> shownWhenGranted;

  private:
    // Declared last and so destroyed first, while the bus and the counters its handler writes to
    // are still alive.
    Subscription continues_;
};

TEST_F(RewardedAdButtonTest, APlayOnButtonReachingItsCapGrantsFirstAndThenHides) {
    ASSERT_TRUE(Create()->IsShown());
    button->Button()->Press();
    ads->Reward();
    EXPECT_EQ(continues, 1);
    EXPECT_TRUE(button->IsShown()) << "one watch of two";
    button->Button()->Press();
    EXPECT_EQ(ads->tags, (std::vector<std::string>{"PlayOn", "PlayOn"}));
    // This watch brings the count to 2 of 2. If the button hid before the grant, the second entry
    // of shownWhenGranted would be false.
    ads->Reward();
    EXPECT_EQ(continues, 2);
    EXPECT_EQ(shownWhenGranted, (std::vector<bool>{true, true})) << "the grant comes first";
    EXPECT_FALSE(button->IsShown()) << "then the cap hides the button";
    EXPECT_EQ(record->GetWatchedRewardedAdsCount(), 2);
}

TEST_F(RewardedAdButtonTest, VisibilityIsDecidedAtCreationAfterOutcomesAndNotOnEnable) {
    ads->ready = false;
    ASSERT_FALSE(Create()->IsShown()) << "no ad at creation";
    ads->ready = true;
    // The object is switched on by hand, although the button had hidden itself. It stays visible
    // because nothing in the switching asks the placement again.
    button->gameObject()->SetActive(true);
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(button->IsShown()) << "enabling decides nothing";

    button->Button()->Press();
    // The press above went through while an ad was ready. The ad is taken away before the answer,
    // so the decision that follows the failure finds none and hides the button.
    ads->ready = false;
    ads->Fail();
    EXPECT_TRUE(log.Contains(RewardedAdButtonTexts::kFailed));
    EXPECT_FALSE(button->IsShown()) << "the failure decides again";
    EXPECT_EQ(continues, 0);

    // A click that finds the placement unavailable hides the button and shows nothing.
    button->gameObject()->SetActive(true);
    button->Button()->Press();
    EXPECT_FALSE(button->IsShown());
    // The single tag is that of the first press; the second click never reached the ad service.
    EXPECT_EQ(ads->tags.size(), 1u);
}

TEST_F(RewardedAdButtonTest, AnAnswerAfterTheButtonIsGoneStillReachesThePlacement) {
    Create()->Button()->Press();
    engine::Object::Destroy(button->gameObject());
    // The signal handler of the fixture reads this pointer at the next grant, so it must not go on
    // pointing at the destroyed button.
    button = nullptr;
    // Destroy takes effect with the frame, so one has to run before the answer for the button to
    // be really gone.
    world.RunFrame();
    ads->Reward();
    EXPECT_EQ(continues, 1) << "the watched video is paid";
    EXPECT_TRUE(log.Contains(RewardedAdButtonTexts::kButtonGone));
}

TEST_F(RewardedAdButtonTest, TheDoubleCoinBadgeFillsOverItsLifeTimeAndThenTheOfferIsGone) {
    // No video is played here, so the placement gets neither player data nor rewards nor a
    // multiplier manager.
    container->Bind<RewardedAdGameWinCoin>().FromInstance(std::make_shared<RewardedAdGameWinCoin>(
        ads, clock,
        di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>(),
        nullptr, di::WithId<"GameWinRewards", std::shared_ptr<ConsumableData>>(), nullptr, bus));
    auto* object = engine::GameObject::CreateUI("DoubleCoins");
    object->AddComponent<engine::Button>();
    auto* badge =
        engine::GameObject::CreateUI("Badge", object->transform())->AddComponent<engine::Image>();
    // The object is off while the component is created, so the life time and the image are in
    // place before its first enable starts the badge.
    object->SetActive(false);
    auto* coins = container->InstantiateComponent<RewardedAdGameWinCoinButton>(*object);
    coins->videoLifeTime = 5.0f;
    coins->timerImage = engine::Ref<engine::Image>(badge);
    object->SetActive(true);
    ASSERT_TRUE(coins->IsShown());
    EXPECT_FLOAT_EQ(badge->fillAmount(), 0.0f);
    world.RunSeconds(2.5);
    // Half of the 5 s have passed. The tolerance of 0.05 equals a quarter of a second and leaves
    // room for the frame steps.
    EXPECT_NEAR(badge->fillAmount(), 0.5f, 0.05f) << "linear";
    EXPECT_TRUE(coins->IsShown());
    // Together 5.1 s have now passed, just over the life time, and the fill stops at exactly 1.
    world.RunSeconds(2.6);
    EXPECT_FLOAT_EQ(badge->fillAmount(), 1.0f);
    EXPECT_FALSE(coins->IsShown()) << "untouched, the offer ends with its badge";
}

// ---- the controller's look and notices, and the pre-play button

class ControllerTest : public RewardedAdButtonTest {
  protected:
    // Whether the controller listens for ad loads is settled at injection, so the ready flag must
    // be set before this call. The image and the sprites are assigned afterwards, which is why the
    // look is checked only later.
    RewardedButtonController* Controller(engine::GameObject& object) {
        auto* c = container->InstantiateComponent<RewardedButtonController>(object);
        c->buttonImage = engine::Ref<engine::Image>(object.GetComponent<engine::Image>());
        c->positiveButtonSprite = engine::Ref<engine::Sprite>(&positive);
        c->negativeButtonSprite = engine::Ref<engine::Sprite>(&negative);
        return c;
    }
    engine::GameObject* Object(const char* name) {
        auto* object = engine::GameObject::CreateUI(name);
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        return object;
    }

    // The sprites have no content; the tests compare their addresses.
    engine::Sprite positive;
    engine::Sprite negative;
};

TEST_F(ControllerTest, TheLookFollowsAnAdLoadOnlyWhenNoAdWasReadyAtInjection) {
    ads->ready = false;
    auto* waiting = Controller(*Object("Waiting"));
    ads->ready = true;
    auto* ready = Controller(*Object("Ready"));
    EXPECT_TRUE(waiting->ListensForAdLoads());
    EXPECT_FALSE(ready->ListensForAdLoads());
    ads->ready = false;
    // Both controllers are brought to the negative look by hand while no ad is ready, so any
    // difference after the load comes from the load event alone.
    ready->CheckAndSetButtonUI();
    waiting->CheckAndSetButtonUI();
    ads->ready = true;
    ads->Loaded();
    EXPECT_EQ(waiting->buttonImage->sprite(), &positive);
    EXPECT_EQ(ready->buttonImage->sprite(), &negative) << "it waits for its next enable";
    ready->gameObject()->SetActive(false);
    ready->gameObject()->SetActive(true);
    EXPECT_EQ(ready->buttonImage->sprite(), &positive);

    engine::Object::Destroy(waiting->gameObject());
    world.RunFrame();
    ads->Loaded();  // reaches no destroyed controller
}

// Counts the outcomes reported to it and never raises its two events. The name is a member because
// its getter returns a reference.
class PrePlayPlacement : public IPrePlayRewardedPlacement {
  public:
    EventSink<> OnRewardClaim() override { return claim_.AsSink(); }
    EventSink<> OnRewardFailedToClaim() override { return fail_.AsSink(); }
    const std::string& prePlayAdsRewardName() const override { return name_; }
    void OnRewardedSuccess() override { ++successes; }
    void OnRewardedFail() override { ++failures; }
    int successes = 0;
    int failures = 0;

  private:
    Event<> claim_;
    Event<> fail_;
    std::string name_;
};

TEST_F(ControllerTest, APrePlayButtonExplainsAMissingAdAndHidesAfterAFailedVideo) {
    auto placement = std::make_shared<PrePlayPlacement>();
    container->Bind<IPrePlayRewardedPlacement>().FromInstance(placement);
    container->Bind<INetworkConnectionChecker>().FromInstance(std::make_shared<Offline>());
    auto* object = Object("PrePlayWatch");
    auto* controller = Controller(*object);
    controller->noInternetConnectionKey = "Offline_Key";
    auto* prePlay = container->InstantiateComponent<RewardedAdPrePlayButton>(*object);
    prePlay->rewardedButtonController = engine::Ref<RewardedButtonController>(controller);
    // The controller was assigned after the button had been created, so the object is switched off
    // and on to run the enable with that reference in place.
    object->SetActive(false);
    object->SetActive(true);

    ads->ready = false;
    // Without an ad the press leads to a notice instead of a video. With the connection also
    // missing, the text is the one under the key set above.
    controller->Button()->Press();
    EXPECT_TRUE(log.Contains("Offline_Key"));
    EXPECT_TRUE(ads->tags.empty());
    EXPECT_TRUE(object->activeSelf()) << "the button stays";

    ads->ready = true;
    controller->Button()->Press();
    EXPECT_EQ(ads->tags, std::vector<std::string>{"PrePlayBooster"});
    ads->Fail();
    EXPECT_EQ(placement->failures, 1);
    EXPECT_EQ(placement->successes, 0);
    // Unlike a press without an ad, a failed video takes the whole object away.
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace pev
