// The play-on offers of the composed game (the project context and the level scene through
// their builders, the shipped loop template and bars): the coin continue after a full holder
// bar, free and then paid; the two rewarded ads after a time-out; and every offer declined.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads_analytics/test_ads.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_item.h"
#include "foundation/player_data/consumable_names.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platform_piece.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/play_on/play_on_price_provider.h"
#include "levelend/play_on/play_on_rewarded_managers.h"
#include "levelend/results/level_result_data_model.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/lose/lose_ticks.h"

namespace pev {
namespace {

class LevelPlayOnComposedTest : public test::LevelSceneFixture {
  protected:
    LevelPlayOnComposedTest() {
        // The retry popup's way out; the map itself is not under test here.
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
    }
    void Start(int levelNumber) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(levelNumber);
        UseShippedLevel(levelNumber);
        LoadUntilPlay();
        auto bus = Scene().Resolve<di::SignalBus>();
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
            [this](const PevSignalPlayOnSuccessOutOfMoves& s) {
                continues.push_back("space " + std::to_string(s.withSpace));
            });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessTimeout>(
            [this](const PevSignalPlayOnSuccessTimeout& s) {
                continues.push_back("time " + std::to_string(s.withTime));
            });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessOutOfMovesRewarded>(
            [this](const PevSignalPlayOnSuccessOutOfMovesRewarded& s) {
                continues.push_back("rewarded space " + std::to_string(s.withSpace));
            });
        watch_ += bus->Subscribe<PevSignalPlayOnSuccessTimeoutRewarded>(
            [this](const PevSignalPlayOnSuccessTimeoutRewarded& s) {
                continues.push_back("rewarded time " + std::to_string(s.withTime));
            });
        results_ = Project().Resolve<LevelResultDataModel>()->LevelResults().size();
        // Items spawn over frames: the whole pile first, then let it come to rest.
        auto holder = Scene().Resolve<ItemHolder>();
        std::size_t total = 0;
        for (const auto& entry : level->LevelItems())
            total += static_cast<std::size_t>(entry.itemCount);
        ASSERT_TRUE(world->RunUntil([&] { return holder->AllItems().size() == total; }, 3000));
        world->RunSeconds(2.0);
    }
    std::shared_ptr<PlayOnCommonDataModel> Common() {
        return Project().Resolve<PlayOnCommonDataModel>();
    }
    test::LocalAdsDriver* Ads() {
        if (!ads_)
            ads_ =
                std::make_unique<test::LocalAdsDriver>(*world, Project().Resolve<IAdsController>());
        return ads_.get();
    }
    std::unique_ptr<test::LocalAdsDriver> ads_;
    static std::int64_t Coins(PlayerData& data) {
        auto item = data.ConsumableData().Item(ConsumableNames::VirtualCurrency);
        return item ? item->Amount() : 0;
    }
    std::int64_t SavedCoins() { return Coins(*Project().Resolve<PlayerData>()); }
    std::int64_t ShownCoins() { return Coins(*Project().ResolveId<PlayerData>("UIPlayerData")); }
    void SetCoins(std::int64_t coins) {
        for (auto data :
             {Project().Resolve<PlayerData>(), Project().ResolveId<PlayerData>("UIPlayerData")}) {
            data->ConsumableData().Set(
                ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, coins)});
        }
    }
    int EmptySlots() {
        int empty = 0;
        for (PlatformPiece* piece : Scene().Resolve<PlatformController>()->GetAllPlatforms())
            empty += piece->State == PlatformState::Empty;
        return empty;
    }
    void FillBar() {
        FillTheHolderBar();
        ASSERT_TRUE(world->RunUntil([&] { return Record()->IsOutOfSpace; }, 120))
            << EmptySlots() << " slots empty";
    }
    void TimeOut() { world->RunSeconds(level->LevelEndTime() + 1.0); }
    // Back in play: no popup left, the level resumed and its timer counting down.
    void ExpectPlayResumed() {
        ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
        world->RunSeconds(1.0);
        EXPECT_EQ(State(), GameState::Resume);
        EXPECT_FALSE(Record()->IsOutOfSpace);
        EXPECT_FALSE(Record()->IsLevelTimeEnded);
        auto* timer = Find<GameTopBarUI>();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->IsCounting());
        const float before = timer->RemainingTime();
        world->RunSeconds(1.0);
        EXPECT_NEAR(before - timer->RemainingTime(), 1.0f, 0.1f) << "the timer runs";
    }
    std::size_t NewResults() {
        return Project().Resolve<LevelResultDataModel>()->LevelResults().size() - results_;
    }
    int Errors() const {
        return log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception);
    }

    std::vector<std::string> continues;

  private:
    SubscriptionBag watch_;
    std::size_t results_ = 0;
};

// Level 3: four kinds, so two each of three and one of the fourth fill the bar with no triple,
// twice over.
TEST_F(LevelPlayOnComposedTest, AFullBarTakesTheFreeCoinPlayOnThenAPaidOneThatTakesTheCoinsOnce) {
    Start(3);
    const std::int32_t firstPrice =
        Scene().Resolve<IPlayOnPriceProvider>()->GetPlayOnPriceBasedFailCount(1);
    ASSERT_GT(firstPrice, 0);
    SetCoins(firstPrice + 250);

    // A new player's first loss: the free play-on, nothing spent.
    FillBar();
    TapOn("Bar_PlayOn_OutOfMove", "ContinueButton");
    ExpectPlayResumed();
    EXPECT_EQ(EmptySlots(), 7);
    EXPECT_EQ(continues, std::vector<std::string>{"space 7"});
    EXPECT_EQ(SavedCoins(), firstPrice + 250);
    EXPECT_TRUE(Common()->HasPlayerGetFreePlayOn());
    EXPECT_EQ(Common()->GameFailCount(), 1);

    // The second loss of the attempt: the bar opens on the rewarded offer; the first press
    // turns to the coin offer, whose continue takes the first price once.
    FillBar();
    TapOn("Bar_PlayOn_OutOfMove", "CloseButton");
    TapOn("Bar_PlayOn_OutOfMove", "ContinueButton");
    ExpectPlayResumed();
    EXPECT_EQ(EmptySlots(), 7);
    EXPECT_EQ(continues, (std::vector<std::string>{"space 7", "space 7"}));
    world->RunSeconds(2.0);
    EXPECT_EQ(SavedCoins(), 250);
    EXPECT_EQ(ShownCoins(), 250) << "the coin bar follows at once";
    EXPECT_EQ(Logged(TickLogGameLose::kLog), 2);
    EXPECT_EQ(NewResults(), 0u) << "a continued level is no loss";
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

// After a time-out with the free play-on used: the first ad opens the step-two bar, whose ad
// or play button continues with time. `viaRewardedBar` declines the coin bar first, so the
// lose chain's own rewarded bar offers the first ad.
struct RewardedCase {
    const char* name;
    bool viaRewardedBar;
    bool secondAdWatched;
    const char* stepTwoButton;
    int seconds;
};
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelRewardedPlayOnTest : public LevelPlayOnComposedTest,
                                public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(LevelRewardedPlayOnTest, TwoAdsAfterATimeOutGiveTimeBack) {
    const RewardedCase& c = GetParam();
    Common()->SetHasPlayerGetFreePlayOn(true);
    Start(1);
    auto manager = Scene().Resolve<PlayOnRewardedManagerVared3ATimeout>();
    ASSERT_TRUE(manager->CanShowRewarded()) << "the shipped settings switch it on";
    Ads()->SetRewardedReady(true);
    const std::int64_t coins = SavedCoins();

    TimeOut();
    std::string firstBar = "Bar_PlayOn_TimeOut";
    if (c.viaRewardedBar) {
        // Each press turns a page; the last one declines.
        for (int press = 0; press < 4 && !HasFailure(); ++press) {
            TapOn(firstBar, "CloseButton");
            if (world->RunUntil([&] { return !TopIs(firstBar); }, 60)) break;
        }
        firstBar = "Bar_PlayOn_TimeOut_Rewarded";
    }
    Ads()->SetRewardedOutcome(test::LocalAdsDriver::RewardedOutcome::Reward);
    TapOn(firstBar, "RewardedGroup/WatchButton");
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Bar_PlayOn_TimeOut_Rewarded_StepTwo"); }, 300));
    EXPECT_TRUE(manager->FirstRewardedWatch);
    EXPECT_TRUE(continues.empty()) << "the first ad gives nothing yet";

    Ads()->SetRewardedOutcome(c.secondAdWatched ? test::LocalAdsDriver::RewardedOutcome::Reward
                                                : test::LocalAdsDriver::RewardedOutcome::Fail);
    TapOn("Bar_PlayOn_TimeOut_Rewarded_StepTwo", c.stepTwoButton);
    ExpectPlayResumed();
    EXPECT_EQ(continues, std::vector<std::string>{"rewarded time " + std::to_string(c.seconds)});
    const float left = Find<GameTopBarUI>()->RemainingTime();
    EXPECT_GT(left, c.seconds - 4.0f);
    EXPECT_LE(left, static_cast<float>(c.seconds));
    EXPECT_EQ(SavedCoins(), coins) << "ads cost no coins";
    // The play button continues without a second ad.
    const bool secondAd = c.stepTwoButton != std::string("PlayButton");
    const std::vector<std::string> asked =
        secondAd ? std::vector<std::string>{"PlayOn_Step1", "PlayOn_Step2"}
                 : std::vector<std::string>{"PlayOn_Step1"};
    EXPECT_EQ(Ads()->RewardedShows(), asked);
    EXPECT_EQ(Logged(TickShowFailInterstitial::kTrying), 0);
    EXPECT_EQ(NewResults(), 0u);
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRewardedPlayOnTest,
    ::testing::Values(
        RewardedCase{"TheCoinBarsOfferBothAdsWatched", false, true, "WatchButton", 60},
        RewardedCase{"TheRewardedBarsOfferTheSecondAdFails", true, false, "WatchButton", 40},
        RewardedCase{"TheRewardedBarsOfferThenThePlayButton", true, true, "PlayButton", 40}),
    [](const ::testing::TestParamInfo<RewardedCase>& info) { return info.param.name; });

// A full holder bar with the rewarded offer on: each bar is declined through its own close
// button, no continue is given, and the chain goes on to the retry popup.
TEST_F(LevelPlayOnComposedTest, EveryOfferDeclinedEndsOnTheRetryPopup) {
    Common()->SetHasPlayerGetFreePlayOn(true);
    Start(3);
    Ads()->SetRewardedReady(true);
    const std::int64_t coins = SavedCoins();
    FillBar();
    int presses = 0;
    for (const char* bar : {"Bar_PlayOn_OutOfMove", "Bar_PlayOn_OutOfMove_Rewarded"}) {
        SCOPED_TRACE(bar);
        bool declined = false;
        for (int press = 0; press < 4 && !declined && !HasFailure(); ++press) {
            TapOn(bar, "CloseButton");
            ++presses;
            declined = world->RunUntil([&] { return !TopIs(bar); }, 60);
        }
        ASSERT_TRUE(declined);
    }
    EXPECT_EQ(presses, 3) << "two pages on the coin bar, one on the rewarded bar";
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Popup_RetryLevel"); }, 300));
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_TRUE(continues.empty());
    EXPECT_TRUE(Ads()->RewardedShows().empty());
    EXPECT_EQ(SavedCoins(), coins);
    EXPECT_EQ(NewResults(), 1u);
    EXPECT_EQ(Logged(TickShowFailInterstitial::kTrying), 1);
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace pev
