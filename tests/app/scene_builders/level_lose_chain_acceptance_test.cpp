// A shipped level lost in the composed level scene with the shipped default loop template:
// the lose chain offers the play-on of the kind of loss through the shipped bars, a
// continue returns to play, a double decline records the loss and opens the retry popup.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/core_data_model.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/item_visual_settings.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/board/platform_piece.h"
#include "gameplay/topbar/game_top_bar_ui.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/results/level_result_data_model.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/lose/lose_ticks.h"
#include "ticks/lose/play_on_ticks.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

class LevelLoseChainAcceptanceTest : public test::LevelSceneFixture {
  protected:
    // The retry popup's way out; the map itself is not under test here.
    LevelLoseChainAcceptanceTest() {
        world->Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
    }
    void Start(int levelNumber) {
        // The current level picks the spawn strategy (level 1 has its tutorial board).
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(levelNumber);
        UseShippedLevel(levelNumber);
        LoadUntilPlay();
        results_ = Project().Resolve<LevelResultDataModel>()->LevelResults().size();
        fails_ = Project().Resolve<CoreDataModel>()->LevelFailCount();
    }
    void TimeOut() { world->RunSeconds(level->LevelEndTime() + 1.0); }
    // A coin bar turns one page per press of its close button and declines on its last page;
    // a new player's first loss hides that button, so the decline tests take the free
    // play-on first.
    void DeclineCoinBar(const std::string& popup) {
        for (int press = 0; press < 4 && !HasFailure(); ++press) {
            TapOn(popup, "CloseButton");
            if (world->RunUntil([&] { return !TopIs(popup); }, 60)) return;
        }
        ADD_FAILURE() << popup << " was not declined";
    }
    void TakeTheFreePlayOn() {
        Project().Resolve<PlayOnCommonDataModel>()->SetHasPlayerGetFreePlayOn(true);
    }
    std::vector<LevelResult> NewResults() {
        const auto& all = Project().Resolve<LevelResultDataModel>()->LevelResults();
        return {all.begin() + static_cast<std::ptrdiff_t>(results_), all.end()};
    }
    int NewFails() { return Project().Resolve<CoreDataModel>()->LevelFailCount() - fails_; }
    int Errors() const {
        return log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception);
    }

  private:
    std::size_t results_ = 0;
    int fails_ = 0;
};

TEST_F(LevelLoseChainAcceptanceTest, ATimeOutDeclinedTwiceEndsOnTheRetryPopup) {
    TakeTheFreePlayOn();
    Start(1);
    TimeOut();
    DeclineCoinBar("Bar_PlayOn_TimeOut");
    TapOn("Bar_PlayOn_TimeOut_Rewarded", "CloseButton");
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Popup_RetryLevel"); }, 300));
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_EQ(NewResults(), std::vector<LevelResult>{LevelResult::Lose});
    EXPECT_EQ(NewFails(), 1);
    EXPECT_EQ(Logged(TickLogGameLose::kLog), 1);
    EXPECT_EQ(Logged(TickShowFailInterstitial::kTrying), 1);
    EXPECT_EQ(Logged("Game Win!"), 0);
    // The retry popup leads back to the map.
    std::vector<std::string> loads;
    auto watch = Scene().Resolve<di::SignalBus>()->Subscribe<PevSignalLoadScene>(
        [&](const PevSignalLoadScene& s) { loads.push_back(s.sceneName); });
    TapOn("Popup_RetryLevel", "MapButton");
    world->RunSeconds(0.3);  // the loading effect's cue first
    EXPECT_EQ(loads, std::vector<std::string>{""});
    world->RunSeconds(3.0);
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(LevelLoseChainAcceptanceTest, ATimePlayOnAddsAMinuteOnceAndReturnsToPlay) {
    Start(1);
    TimeOut();
    TapOn("Bar_PlayOn_TimeOut", "ContinueButton");
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    world->RunSeconds(1.0);
    EXPECT_EQ(State(), GameState::Resume);
    EXPECT_FALSE(Record()->IsLevelTimeEnded);
    auto* timer = Find<GameTopBarUI>();
    EXPECT_TRUE(timer->IsCounting());
    const float granted = timer->RemainingTime();
    EXPECT_GT(granted, 57.0f);
    EXPECT_LE(granted, 60.0f);
    // 1/60 s frames: a third of a second per frame at most would hide a double grant.
    world->RunSeconds(3.0);
    EXPECT_NEAR(granted - timer->RemainingTime(), 3.0f, 0.1f);
    EXPECT_TRUE(NewResults().empty()) << "a continued level is no loss";
    EXPECT_EQ(NewFails(), 0) << "the level fail count sits after the play-on";
    EXPECT_EQ(Logged(TickShowFailInterstitial::kTrying), 0);
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

// A bare continue (an ad or a purchase) while the time-out step waits on its rewarded bar:
// the play-on controller alone turns it into the time grant, so the step is answered once.
TEST_F(LevelLoseChainAcceptanceTest, AGenericContinueWhileTheTimeStepWaitsAddsOneMinuteOnce) {
    TakeTheFreePlayOn();
    Start(1);
    auto bus = Scene().Resolve<di::SignalBus>();
    int timeGrants = 0, spaceGrants = 0, resumes = 0;
    std::int64_t granted = 0;
    auto time =
        bus->Subscribe<PevSignalPlayOnSuccessTimeout>([&](const PevSignalPlayOnSuccessTimeout& s) {
            ++timeGrants;
            granted += s.withTime;
        });
    auto space = bus->Subscribe<PevSignalPlayOnSuccessOutOfMoves>(
        [&](const PevSignalPlayOnSuccessOutOfMoves&) { ++spaceGrants; });
    auto state = Find<GameStateManager>()->OnGameStateChange().Subscribe(
        [&](GameState s) { resumes += s == GameState::Resume; });

    TimeOut();
    // The first bar declined: the time-out step waits on its rewarded bar.
    DeclineCoinBar("Bar_PlayOn_TimeOut");
    ASSERT_TRUE(world->RunUntil([&] { return TopIs("Bar_PlayOn_TimeOut_Rewarded"); }, 300));
    world->RunSeconds(0.5);
    auto* timer = Find<GameTopBarUI>();
    const float left = timer->RemainingTime();
    EXPECT_LE(left, 0.0f);

    bus->Fire(SignalPlayOnSuccess{false});
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    world->RunSeconds(2.0);  // the added time rises on the bar
    EXPECT_EQ(timeGrants, 1);
    EXPECT_EQ(granted, 60);
    EXPECT_EQ(spaceGrants, 0);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(State(), GameState::Resume);
    EXPECT_FALSE(Record()->IsLevelTimeEnded);
    ASSERT_TRUE(timer->IsCounting());
    EXPECT_EQ(Logged(TickLogGameLose::kLog), 1);

    // Over 1/60 s frames the minute runs out once: two grants would hold the level for two.
    const float remaining = timer->RemainingTime();
    EXPECT_GT(remaining, 55.0f);
    EXPECT_LE(remaining, 60.0f);
    world->RunSeconds(remaining - 0.5);
    EXPECT_EQ(Logged(TickLogGameLose::kLog), 1) << "lost before the minute was up";
    EXPECT_FALSE(Record()->IsLevelTimeEnded);
    world->RunSeconds(1.0);
    EXPECT_TRUE(Record()->IsLevelTimeEnded);
    EXPECT_EQ(Logged(TickLogGameLose::kLog), 2) << "the minute is up: the level times out";
    EXPECT_EQ(timeGrants, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(LevelLoseChainAcceptanceTest, ASpacePlayOnFreesSevenSlotsAndNoLoseChainFollows) {
    Start(3);  // four kinds: two each of three and one of the fourth make no triple
    auto holder = Scene().Resolve<ItemHolder>();
    std::size_t total = 0;
    for (const auto& entry : level->LevelItems())
        total += static_cast<std::size_t>(entry.itemCount);
    ASSERT_TRUE(world->RunUntil([&] { return holder->AllItems().size() == total; }, 3000))
        << holder->AllItems().size() << " of " << total;
    world->RunSeconds(2.0);  // let the pile come to rest
    // At most two of a kind: seven items of four kinds make no triple.
    std::map<int, int> picked;
    std::vector<ItemBase*> chosen;
    for (IGameplayItem* item : holder->AllItems()) {
        auto* base = dynamic_cast<ItemBase*>(item);
        if (base == nullptr || picked[item->GetID()] == 2) continue;
        ++picked[item->GetID()];
        chosen.push_back(base);
        if (chosen.size() == 7u) break;
    }
    ASSERT_EQ(chosen.size(), 7u) << ::testing::PrintToString(picked) << " of "
                                 << holder->AllItems().size();
    for (ItemBase* item : chosen) {
        item->OnSelect();
        world->RunFrames(2);
    }
    TapOn("Bar_PlayOn_OutOfMove", "ContinueButton");
    ASSERT_TRUE(world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300));
    world->RunSeconds(2.0);
    EXPECT_FALSE(Record()->IsOutOfSpace);
    int empty = 0;
    for (PlatformPiece* piece : Scene().Resolve<PlatformController>()->GetAllPlatforms())
        empty += piece->State == PlatformState::Empty;
    EXPECT_EQ(empty, 7);
    EXPECT_EQ(State(), GameState::Resume);
    EXPECT_EQ(Logged(TickLogGameLose::kLog), 1) << "the next passes start no lose chain";
    EXPECT_TRUE(NewResults().empty());
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(LevelLoseChainAcceptanceTest, AHardLevelsRetryPopupComesFromItsVariant) {
    struct Hard : IHardLevelRetryVariant {
        std::string SetLevelString() override { return "Popup_RetryLevel_Hard"; }
        std::string SetLevelString(const std::string&) override { return SetLevelString(); }
    };
    Start(1);
    auto* tick = Scene().InstantiateComponent<TickShowRetryLevelPopup>(
        *engine::GameObject::Create("TestTick"),
        std::shared_ptr<IHardLevelRetryVariant>(std::make_shared<Hard>()));
    Run(*tick);
    EXPECT_TRUE(world->RunUntil([&] { return TopIs("Popup_RetryLevel_Hard"); }, 120));
}

// The wait before the last win check outlasts an item's flight to the bar.
TEST_F(LevelLoseChainAcceptanceTest, TheShippedLoseDelayOutlastsAnItemsFlight) {
    auto* settings = dynamic_cast<StandardItemVisualSettings*>(
        engine::AssetLibrary::Instance().Load("gameplay/board/StandardItemVisualSettings"));
    ASSERT_NE(settings, nullptr);
    auto document = engine::Resources::LoadJson(
        std::string(LevelCommonSceneBuilder::kDefaultLoopTemplateKey) + ".json");
    ASSERT_TRUE(document.has_value());
    std::vector<std::string> lose;
    float delay = -1.0f;
    for (const auto& group : (*document)["root"]["children"]) {
        if (group["id"] != "lose") continue;
        for (const auto& step : group["children"]) {
            const auto& component = step["components"][0];
            lose.push_back(component["type"]);
            if (component["type"] == "TickDelay") delay = component["fields"]["delayInSeconds"];
        }
    }
    EXPECT_GT(delay, settings->MoveSpeed);
    EXPECT_LT(delay, settings->MoveSpeed + 1.0f) << "a little longer, not a pause";
    const std::vector<std::string> order = {"TickLogGameLose",
                                            "TickStopTimer",
                                            "TickDisableInput",
                                            "TickDelay",
                                            "TickCheckIfLoseToWin",
                                            "TickShowPlayOnBar",
                                            "TickOnGameLoseTrigger",
                                            "TickOnGameLoseLevelResultSet",
                                            "TickTriggerLevelLoseEvent",
                                            "TickIncreaseFailCount",
                                            "TickInreaseLevelFailCount",
                                            "TickResetCrownStage",
                                            "TickDailyEventResetTempProgress",
                                            "TickShowFailInterstitial",
                                            "TickRemoveAds",
                                            "TickShowRetryLevelPopup"};
    EXPECT_EQ(lose, order);
}

}  // namespace
}  // namespace pev
