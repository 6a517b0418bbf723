/*
 * Tests a rewarded-ad button and the rewarded-life placement against fakes that answer within the
 * call. The button tests go through ShowRewarded and count which callback ran: after a reward, a
 * failure, several answers for one ad, and no ready ad. The life tests call the placement's
 * success and fail methods directly and look at saved energy, the reported source and the cooldown
 * signal. Each fixture builds its own container, and bindings and signal declarations come before
 * the objects that depend on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/rewarded/rewarded_ad_life_shop.h"
#include "ads_analytics/test_ads.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "startup/ads/rewarded_button_controller.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Changing online raises no event, because changed_ is never fired here. A test therefore sets the
// field before the call, and the button must ask CanConnect during the call to see the new value.
class FakeConnection : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    bool CanConnect() override { return online; }
    bool online = true;

  private:
    Event<bool> changed_;
};

class RewardedButtonTest : public ::testing::Test {
  protected:
    RewardedButtonTest() {
        // The button takes its ad service and connection checker from this container, so both are
        // bound before it is instantiated.
        container->Bind<IAdsController>().FromInstance(ads);
        container->Bind<INetworkConnectionChecker>().FromInstance(connection);
        auto* object = engine::GameObject::Create("Rewarded");
        button = container->InstantiateComponent<RewardedButtonController>(*object);
    }
    void Show() {
        button->ShowRewarded([this] { ++successes; }, [this] { ++failures; }, "LifeShop");
    }

    // Members are built in this order and destroyed in reverse, so the engine world exists before
    // the container and outlives it. The constructor body, which creates the game object, runs
    // after all of them.
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<test::TestAds> ads = std::make_shared<test::TestAds>();
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    RewardedButtonController* button = nullptr;
    int successes = 0;
    int failures = 0;
};

TEST_F(RewardedButtonTest, AReadyAdReachesExactlyOneCallbackOnce) {
    struct Case {
        test::TestAds::RewardedOutcome outcome;
        int successes, failures;
    };
    for (const Case c : {Case{test::TestAds::RewardedOutcome::Reward, 1, 0},
                         Case{test::TestAds::RewardedOutcome::Fail, 0, 1}}) {
        SCOPED_TRACE(c.successes ? "reward" : "fail");
        // Both cases share one fixture, so the counters start again at zero. The tags kept by the
        // ad fake are not cleared.
        successes = failures = 0;
        ads->SetRewardedReady(true);
        ads->SetRewardedOutcome(c.outcome);
        Show();
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
    }
    // One tag for each case: an ad that ends in a failure was still asked to show, so two cases
    // leave two entries.
    EXPECT_EQ(ads->RewardedShows(), (std::vector<std::string>{"LifeShop", "LifeShop"}));
    for (const std::string& unit : ads->RewardedReadyAsks())
        EXPECT_EQ(unit, "") << "the default unit is asked for";
}

// An ad network that reports the reward and then a failing close of the same ad.
class TwiceAnsweringAds : public IAdsController {
  public:
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
    bool IsRewardedAdReady(const std::string&) override { return true; }
    // Answers three times for one show: reward, fail, reward. The callbacks are called without a
    // check, and an empty std::function would throw, so the button has to hand over two callable
    // ones.
    void ShowRewardedAds(std::function<void()> onRewarded, std::function<void()> onFailed,
                         const std::string&, const std::string&) override {
        onRewarded();
        onFailed();
        onRewarded();
    }
};

TEST_F(RewardedButtonTest, ALaterSecondAnswerOfTheSameAdIsIgnored) {
    auto twice = std::make_shared<TwiceAnsweringAds>();
    // The fixture's container already binds the other ad fake, so this button gets a container of
    // its own. No connection checker is bound in it, since an ad is always ready here.
    auto local = di::Container::Create();
    local->Bind<IAdsController>().FromInstance(twice);
    auto* other =
        local->InstantiateComponent<RewardedButtonController>(*engine::GameObject::Create("Other"));
    other->ShowRewarded([this] { ++successes; }, [this] { ++failures; }, "LevelWin");
    // Only the first of the three answers may count. Passing each one on would give 2 successes
    // and 1 failure.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

// The ad fake starts as not ready and no case changes that, so both rows take the path without an
// ad and differ only in the connection.
TEST_F(RewardedButtonTest, NoReadyAdShowsTheNoticeOfTheConnectionAndCallsNeither) {
    struct Case {
        bool online;
        const char* notice;
    };
    for (const Case c : {Case{true, RewardedButtonController::kAdsNotReadyKey},
                         Case{false, RewardedButtonController::kNoConnectionKey}}) {
        SCOPED_TRACE(c.notice);
        // Clearing first means that a notice found below was logged by this Show and not by an
        // earlier one.
        log.Clear();
        connection->online = c.online;
        Show();
        EXPECT_TRUE(log.Contains(c.notice));
        // The counters are not reset between the rows, so a zero sum in the second row covers both
        // calls.
        EXPECT_EQ(successes + failures, 0);
    }
    EXPECT_TRUE(ads->RewardedShows().empty()) << "nothing is shown";
}

// ---- the rewarded life and its cooldown

class RewardedLifeTest : public ::testing::Test {
  protected:
    // Unix seconds in UTC, the unit SetNow expects.
    static constexpr std::int64_t kNow = 1'709'251'200;

    RewardedLifeTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        di::DeclareSignal<ICampaignSystem::OnRewardedBannerLifeWatched>(*container);
        bus = container->Resolve<di::SignalBus>();
        SetNow(kNow);
        // Energy starts at 0, so Lives() later equals exactly what the placement has given.
        saved->SetConsumableData(ConsumableData{ConsumableItem(ConsumableNames::Energy, 0, 5)});
        earned = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                sources.push_back(e.Source);
            });
    }
    void SetNow(std::int64_t seconds) {
        clock->SetMockUtcNow(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds));
    }
    // Reads the saved player data, not a copy in the fixture. The item is dereferenced unchecked,
    // which relies on the constructor having stored an Energy entry.
    std::int64_t Lives() { return saved->ConsumableData()[ConsumableNames::Energy]->Amount(); }

    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<DefaultDateTimeNowProvider> clock =
        std::make_shared<DefaultDateTimeNowProvider>();
    std::shared_ptr<PlayerData> saved = std::make_shared<PlayerData>();
    Subscription earned;
    std::vector<std::string> sources;
};

TEST_F(RewardedLifeTest, AWatchedVideoGivesOneLifeReportsItAndStartsTheCooldown) {
    // The cool-down itself is the rewarded campaign's (tests/live_features); here the
    // placement's part: the life, its report and the signal that starts the cool-down.
    RewardedAdLifeShop placement(saved, bus, {}, {});
    int cooldownStarts = 0;
    Subscription started = bus->Subscribe<ICampaignSystem::OnRewardedBannerLifeWatched>(
        [&](const ICampaignSystem::OnRewardedBannerLifeWatched&) { ++cooldownStarts; });

    // The failure comes first, while everything is still untouched, so the three zero checks show
    // that it gives, reports and starts nothing. The same placement then succeeds, which also
    // shows that an earlier failure does not block a later reward.
    placement.OnRewardedFail();
    EXPECT_EQ(Lives(), 0);
    EXPECT_TRUE(sources.empty());
    EXPECT_EQ(cooldownStarts, 0);

    placement.OnRewardedSuccess();
    // 0 lives plus 1. The single source below also rules out a report sent twice for one video.
    EXPECT_EQ(Lives(), 1);
    EXPECT_EQ(sources, std::vector<std::string>{"Life_Rewarded"});
    EXPECT_EQ(cooldownStarts, 1) << "the cool-down is started";
}

}  // namespace
}  // namespace pev
