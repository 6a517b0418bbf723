/*
 * Taps the claim buttons of the shop reward steps and follows each claim to its end: the payment
 * or ad, the grant to the player data, the analytics signals, the flight and the move to the next
 * step. Two PlayerData objects are kept apart throughout, the real balance and the display copy
 * that a flight raises. The views share one container, manager, step track and test flight, and
 * holding the flight's end lets a test look at a claim halfway. The timer test adds the daily
 * reset, which puts the track back to step 1.
 */
#include "reward_features/shop_rewards/ui/shop_reward_step_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/test_ads.h"
#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/player_data/transaction.h"
#include "platform/engine/game_object.h"
#include "reward_features/shop_rewards/shop_rewards_test_support.h"
#include "reward_features/shop_rewards/ui/shop_rewards_banner.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"
#include "ui/buttons/button_rig.h"

namespace pev {
namespace {

using test::ShopLocal;

// A flight that lands its whole set on the display copy as soon as it starts, as a flight
// does by its end; `hold` keeps the end for the test to run.
class LandingShopFlight : public InOutController<ConsumableData> {
  public:
    void StartInoutSequence(const ConsumableData& data, engine::Vector3 start, EndAction& onEnded,
                            std::shared_ptr<InOutControllerReferences> references,
                            const std::string& source, int layerOrder) override {
        InOutController::StartInoutSequence(data, start, onEnded, references, source, layerOrder);
        ++starts;
        layer = layerOrder;
        // Lands on the display copy alone; the grant to the real balance is the view's work, so a
        // test can tell the two apart.
        Transaction<ConsumableData>(references->UIPlayerData->ConsumableData()).AddThenCommit(data);
        // The action is copied because the reference need not outlive this call. A later held
        // flight replaces it, so a test has to run it before starting another.
        if (hold)
            pending = onEnded;
        else
            onEnded();
    }
    bool hold = false;
    EndAction pending;
    int starts = 0;
    // Layer order of the latest flight, or -1 while none has started.
    int layer = -1;
};

// A missing item counts as zero, so a check against 0 does not tell an absent item from an empty
// one.
std::int64_t AmountOf(const PlayerData& data, const std::string& name) {
    const auto item = data.ConsumableData().Item(name);
    return item ? item->Amount() : 0;
}

class ShopStepViewTest : public ::testing::Test {
  protected:
    ShopStepViewTest() {
        // The signals are declared before the subscriptions below and before a view can fire them.
        rig.bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        rig.bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency>();
        rig.bus->DeclareSignal<IShopRewardsTutorialEvent::TutorialRewardClaimed>();
        rig.bus->DeclareSignal<SignalApplicationPause>();
        earns = rig.bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earned.push_back(e);
            });
        spends = rig.bus->Subscribe<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency& e) {
                spent.push_back(e);
            });
        // Each copy gets its own data object with 1000 coins, so a change to one cannot show up in
        // the other by sharing.
        for (auto* data : {model.get(), display.get()})
            data->SetConsumableData(
                ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 1000)});
        // The roles matter here: with the two swapped, a flight would land on the real balance and
        // add a reward that the view has already granted.
        references->UIPlayerData = display;
        references->PlayerData = model;
        auto& c = *rig.container;
        c.Bind<PlayerData>().FromInstance(model);
        // The id is what separates the display copy from the real data, which is bound to the same
        // type without one.
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(display);
        c.Bind<ShopRewardsDataModel>().FromInstance(track);
        c.Bind<InOutControllerReferences>().FromInstance(references);
        c.Bind<IAdsController>().FromInstance(ads);
        manager = std::make_shared<ShopRewardsManager>(
            std::make_shared<test::FixedShopRewardsInitializer>(
                test::ShopDocument({test::ShopVariant("Default")})),
            track, nullptr);
        rig.Settle();
        c.Bind<ShopRewardsManager>().FromInstance(manager);
    }

    // A view of kind T for the step, its claim button a child; built inactive so its editor
    // fields are in place when it wakes.
    template <class T>
    T* View(std::int32_t stepIndex, ConsumableData rewards,
            std::vector<std::int32_t> indexes = {}) {
        auto* object = engine::GameObject::CreateUI("Step" + std::to_string(stepIndex));
        object->SetActive(false);
        // Created through the container so that the bindings made in the constructor reach the
        // view.
        auto* view = rig.container->InstantiateComponent<T>(*object);
        auto* claim = engine::GameObject::CreateUI("Claim", object->transform());
        claim->AddComponent<engine::Button>();
        view->claimButton = claim;
        view->rewardImage = engine::GameObject::CreateUI("Icon", object->transform())
                                ->AddComponent<engine::Image>();
        view->floatInOutController = flight.get();
        // The test on T is made at compile time because the price fields belong to the currency
        // view; a plain condition would have to compile for the other views too.
        if constexpr (std::is_same_v<T, CurrencyShopRewardStepView>) {
            view->currencyText = engine::GameObject::CreateUI("Price", object->transform())
                                     ->AddComponent<engine::Text>();
            view->discountText = engine::GameObject::CreateUI("Discount", object->transform())
                                     ->AddComponent<engine::Text>();
        }
        if constexpr (std::is_same_v<T, RewardedShopRewardStepView>) {
            auto* button = engine::GameObject::CreateUI("Watch", object->transform());
            view->rewardedButtonController =
                rig.container->InstantiateComponent<RewardedButtonController>(*button);
        }
        ShopRewardsStepData step;
        step.StepIndex = stepIndex;
        step.RewardIndexes = std::move(indexes);
        // Counted from the step's own list, since the argument has been moved from. A step given
        // no indexes has a count of 0.
        step.RewardCount = static_cast<std::int32_t>(step.RewardIndexes.size());
        step.ConsumableItemData = std::move(rewards);
        object->SetActive(true);
        // The step data comes after the wake-up, so a view must accept it while already active, as
        // it does again when a new day begins.
        view->SetStepData(step);
        return view;
    }
    static void Tap(ShopRewardStepView& view) {
        // Goes through the button's click event and not a method of the view, so the listener that
        // the view attaches is tested as well.
        view.claimButton->GetComponent<engine::Button>()->onClick.Invoke();
    }

    test::TempDataFolder data;
    test::LogCapture log;
    // Set up before the clock, whose local start time of 15:00 is meant in this zone.
    TimeZoneOverrideScope zone{TimeSpan::FromHours(2)};
    DeviceClockOverrideScope device = DeviceClockOverrideScope::Fixed(ShopLocal(10, 15, 0, 0));
    test::ButtonRig rig;
    std::shared_ptr<PlayerData> model = std::make_shared<PlayerData>();
    std::shared_ptr<PlayerData> display = std::make_shared<PlayerData>();
    std::shared_ptr<ShopRewardsDataModel> track = std::make_shared<ShopRewardsDataModel>();
    std::shared_ptr<InOutControllerReferences> references =
        std::make_shared<InOutControllerReferences>();
    std::shared_ptr<test::TestAds> ads = std::make_shared<test::TestAds>();
    std::shared_ptr<ShopRewardsManager> manager;
    std::unique_ptr<LandingShopFlight> flight = std::make_unique<LandingShopFlight>();
    std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;
    std::vector<IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency> spent;
    // Declared after the two lists that their handlers fill, so the subscriptions are destroyed
    // first.
    Subscription earns;
    Subscription spends;
};

TEST_F(ShopStepViewTest, ACoinStepPricesItsDrawsAndSpendsBeforeItGrants) {
    track->SetCurrentStep(2);
    auto* coin = View<CurrencyShopRewardStepView>(
        2, test::ShopItems({{"GPBooster1", 2}, {"GPBooster2", 2}}), {0, 1});
    EXPECT_EQ(coin->currencyText->text(), "350");
    EXPECT_EQ(coin->discountText->text(), "%25");

    // One coin below the price of 350, to show that the balance has to cover the whole of it.
    Transaction<ConsumableData>(model->ConsumableData())
        .SetThenCommit(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 349)});
    Tap(*coin);
    EXPECT_EQ(AmountOf(*model, ConsumableNames::VirtualCurrency), 349) << "not enough coins";
    EXPECT_TRUE(spent.empty());
    EXPECT_EQ(track->CurrentStep(), 2);
    EXPECT_TRUE(earned.empty());

    Transaction<ConsumableData>(model->ConsumableData())
        .SetThenCommit(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 400)});
    Tap(*coin);
    // The flight is not held, so the first tap has finished and the track is at step 3. This
    // second tap must change nothing: 400 - 350 = 50 is charged once, with one signal of each
    // kind.
    Tap(*coin);
    EXPECT_EQ(AmountOf(*model, ConsumableNames::VirtualCurrency), 50);
    EXPECT_EQ(AmountOf(*model, "GPBooster1"), 2);
    EXPECT_EQ(track->CurrentStep(), 3);
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].Source, "ShopRewards");
    EXPECT_EQ(spent[0].ConsumableData.Item(ConsumableNames::VirtualCurrency)->Amount(), 350);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].Source, "ShopRewards");
    EXPECT_EQ((*earned[0].EventListsData.Parameters)[0],
              (std::pair<std::string, std::string>("RewardType", "Currency")));
    // The signal names the step that was claimed, 2, although the track reads 3 by the time of
    // this check.
    EXPECT_EQ((*earned[0].EventListsData.LongParameters)[0],
              (std::pair<std::string, std::int64_t>("RewardStep", 2)));
    EXPECT_EQ(flight->starts, 1);
}

TEST_F(ShopStepViewTest, ACoinStepWhoseSpendOrGrantIsRefusedCostsNothing) {
    struct Case {
        const char* name;
        // A balance already below zero refuses every change, the spend first; a reward that
        // would take an item below zero refuses only the grant.
        bool refuseSpend;
        const char* error;
    };
    // The price is 100 for an amount of 2 and of -5 alike, so it does not follow the size of the
    // reward.
    for (const Case c : {Case{"spend refused", true, "spend of 100 coins for step 1 was refused"},
                         Case{"grant refused", false, "100 coins refunded"}}) {
        SCOPED_TRACE(c.name);
        track->SetCurrentStep(1);
        // The fixture lives through both cases, so the recorded signals, the step and the balances
        // are set anew in each.
        earned.clear();
        spent.clear();
        ConsumableData balances{ConsumableItem(ConsumableNames::VirtualCurrency, 500),
                                ConsumableItem("GPBooster1", 0)};
        // The negative item goes straight into the list, because a transaction would refuse to
        // create it.
        if (c.refuseSpend)
            balances.ConsumableItems.push_back(std::make_shared<ConsumableItem>("Energy", -1));
        // Copied for each side because the items are held by shared pointers; without this, model
        // and display could end up changing the same item.
        model->SetConsumableData(balances.Copy());
        display->SetConsumableData(balances.Copy());
        const std::int64_t amount = c.refuseSpend ? 2 : -5;
        auto* coin =
            View<CurrencyShopRewardStepView>(1, test::ShopItems({{"GPBooster1", amount}}), {0});
        Tap(*coin);
        // The first case never takes the coins. The second takes 100 and gives them back when the
        // grant fails: 500 - 100 + 100 = 500.
        EXPECT_EQ(AmountOf(*model, ConsumableNames::VirtualCurrency), 500);
        EXPECT_EQ(AmountOf(*display, ConsumableNames::VirtualCurrency), 500);
        EXPECT_EQ(AmountOf(*model, "GPBooster1"), 0);
        EXPECT_EQ(track->CurrentStep(), 1);
        EXPECT_TRUE(earned.empty());
        // Also empty when the grant is refused, although the coins had been taken by then: a spend
        // that is refunded is not reported.
        EXPECT_TRUE(spent.empty());
        EXPECT_TRUE(log.Contains(c.error));
        EXPECT_FALSE(coin->ClaimInProgress()) << "the step can be tried again";
    }
}

TEST_F(ShopStepViewTest, ARewardedStepPaysOneWatchedAdOnce) {
    ads->SetRewardedReady(true);
    track->SetCurrentStep(3);
    auto* video = View<RewardedShopRewardStepView>(3, test::ShopItems({{"GPBooster3", 1}}));
    // Holding the end keeps the claim in progress, which is the state that the second tap and the
    // second success have to meet.
    flight->hold = true;
    Tap(*video);
    EXPECT_EQ(ads->RewardedShows().size(), 1u);
    // The test ad reports its success within the tap, and the grant does not wait for the flight,
    // so the item is there while the flight is still held.
    EXPECT_EQ(AmountOf(*model, "GPBooster3"), 1);
    Tap(*video);
    EXPECT_EQ(ads->RewardedShows().size(), 1u) << "no second ad during the flight";
    // Called directly, past the button, since an ad callback may come twice without a tap. The
    // grant has to be guarded apart from the tap.
    video->OnRewardedSuccess();
    EXPECT_EQ(AmountOf(*model, "GPBooster3"), 1) << "a second success pays nothing";
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ((*earned[0].EventListsData.Parameters)[0].second, "Rewarded");
    flight->pending();
    EXPECT_EQ(track->CurrentStep(), 4);

    // Puts the track back to step 3 so that the same view can be tapped again, this time with an
    // ad that fails.
    track->SetCurrentStep(3);
    ads->SetRewardedOutcome(test::TestAds::RewardedOutcome::Fail);
    flight->hold = false;
    Tap(*video);
    EXPECT_TRUE(log.Contains("Shop rewards on rewarded fail"));
    // Still the one item from the first claim; the failed ad adds nothing and leaves the step
    // where it was.
    EXPECT_EQ(AmountOf(*model, "GPBooster3"), 1);
    EXPECT_EQ(track->CurrentStep(), 3);
}

TEST_F(ShopStepViewTest, TheDisplayCopyRisesOncePerClaimAlsoWithoutAFlight) {
    for (const bool flies : {true, false}) {
        SCOPED_TRACE(flies ? "flight" : "no flight");
        track->SetCurrentStep(1);
        auto* free = View<FreeShopRewardStepViewTutorial>(
            1, test::ShopItems({{ConsumableNames::VirtualCurrency, 10}}));
        // With no flight to land the reward, the view has to raise the display copy itself. With
        // one it must leave that to the flight, or the copy would rise by 20.
        if (!flies) free->floatInOutController = {};
        // Read anew in each round because the balance carries over: 1000 to 1010 with the flight,
        // then 1010 to 1020 without.
        const std::int64_t before = AmountOf(*display, ConsumableNames::VirtualCurrency);
        Tap(*free);
        EXPECT_EQ(AmountOf(*display, ConsumableNames::VirtualCurrency), before + 10);
        EXPECT_EQ(AmountOf(*model, ConsumableNames::VirtualCurrency),
                  AmountOf(*display, ConsumableNames::VirtualCurrency));
    }
    // Comes from the first round, as the second one starts no flight to replace it.
    EXPECT_EQ(flight->layer, 20);
}

TEST_F(ShopStepViewTest, TheTutorialStepTellsTheTutorialWhenItsFlightEnds) {
    int claimed = 0;
    auto sub = rig.bus->Subscribe<IShopRewardsTutorialEvent::TutorialRewardClaimed>(
        [&](const IShopRewardsTutorialEvent::TutorialRewardClaimed&) { ++claimed; });
    flight->hold = true;
    auto* step = View<ShopRewardsTutorialStep>(1, test::ShopItems({{"GPBooster1", 1}}));
    EXPECT_EQ(step->StepIndex, 1) << "the day's first step, from the manager";
    Tap(*step);
    // The tap alone is not enough: the tutorial hears of the claim when the held end has run.
    EXPECT_EQ(claimed, 0);
    flight->pending();
    EXPECT_EQ(claimed, 1);
}

TEST_F(ShopStepViewTest, TheTimerShowsTheTimeLeftAndResetsOnceAfterMidnight) {
    const auto text = [](const char* key) {
        return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
    };
    // The two largest units are shown: 3909 s is 1 h 5 min 9 s and the 9 s are dropped. 247 s is 4
    // min 7 s, with no unit after the seconds, and 90000 s is 1 day 1 h, with no leading zero on
    // the days.
    EXPECT_EQ(ShopRewardsTimer::GetFormattedTimerString(3909),
              "01" + text("h") + " 05" + text("m"));
    EXPECT_EQ(ShopRewardsTimer::GetFormattedTimerString(247), "04" + text("m") + " 07");
    EXPECT_EQ(ShopRewardsTimer::GetFormattedTimerString(90000),
              "1" + text("d") + " 01" + text("h"));

    auto* free = View<FreeShopRewardStepViewTutorial>(1, test::ShopItems({{"GPBooster1", 1}}));
    // Moves the track to step 2, so the return to step 1 after midnight can be seen.
    Tap(*free);
    EXPECT_EQ(track->CurrentStep(), 2);

    // The clock is put two seconds before midnight ahead of the timer's wake-up, so the timer
    // starts within the old day.
    device.SetUtcNow(ShopLocal(10, 23, 59, 58));
    auto* object = engine::GameObject::CreateUI("Timer");
    object->SetActive(false);
    auto* timer = rig.container->InstantiateComponent<ShopRewardsTimer>(*object);
    timer->timerText = object->AddComponent<engine::Text>();
    object->SetActive(true);
    int resets = 0;
    auto sub = manager->OnShopRewardsReset().Subscribe([&] { ++resets; });
    rig.RunFrames(2);
    // Half a second before midnight no whole second is left, and the text reads Finished although
    // the day has not turned yet.
    device.SetUtcNow(ShopLocal(10, 23, 59, 59) + TimeSpan::FromMilliseconds(500));
    // Frames do not move the fixed device clock, so the timer refreshes here without crossing
    // midnight.
    rig.RunFrames(70);
    EXPECT_EQ(timer->timerText->text(), text("Finished"));
    device.SetUtcNow(ShopLocal(11, 0, 0, 1));
    rig.RunFrames(70);
    // A second run after midnight, to show that the reset is not raised again while the clock
    // stays in the new day.
    rig.RunFrames(70);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(track->CurrentStep(), 1);

    // The same view claims the new day's first step.
    free->SetStepData(manager->RewardSteps()[0]);
    // The new step's reward comes from the manager and not from the test, so the check takes the
    // sum of the three items and asks only that it grows.
    const std::int64_t before = AmountOf(*model, ConsumableNames::VirtualCurrency) +
                                AmountOf(*model, "GPBooster1") + AmountOf(*model, "GPBooster2");
    Tap(*free);
    EXPECT_EQ(track->CurrentStep(), 2);
    EXPECT_GT(AmountOf(*model, ConsumableNames::VirtualCurrency) + AmountOf(*model, "GPBooster1") +
                  AmountOf(*model, "GPBooster2"),
              before);
}

}  // namespace
}  // namespace pev
