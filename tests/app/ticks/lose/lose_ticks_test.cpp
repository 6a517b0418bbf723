// The lose chain's recording steps, each made by the level scene's container and run on its
// own or in a lose list of the test's template.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ticks/lose/lose_fixture.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/level/vared3a_gameplay_data_controller.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/level_signals.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/lose/lose_ticks.h"

namespace pev {
namespace {

using losetest::FakeAds;
using losetest::FakeRecorder;
using losetest::FixedName;

// Runs the steps that follow a lost level and checks what each leaves behind: signals, fail
// counters, crown and daily-event progress, an ad request or an open popup. A case first calls
// Start to load level 1, since the containers, ticks and record it uses belong to that scene.
// Ticks come from MakeTick with the scene's own services, or from Make with a fake passed in, and
// are run to the end, started as a coroutine or driven by the looper's lose list. Results are read
// from the fakes, the models, the record and the captured log, which looping cases clear between
// rounds.
class LoseTicksTest : public losetest::LoseTicksFixture {
  protected:
    // Fires one collection of goal id 0 three times, the exact count level 1 asks for, so the
    // goals are complete when it returns. The bus is resolved on each call because every Start
    // loads a scene again.
    void FinishGoals() {
        auto bus = Scene().Resolve<di::SignalBus>();
        for (int i = 0; i < 3; ++i) bus->Fire(IGoalEvents::OnItemCollected{0});
    }
};

// Goals finished by flights still under way when the bar filled: the wait before the last
// check lets them land, the level is won and the loss is never recorded.
TEST_F(LoseTicksTest, GoalsFinishedDuringTheWaitTurnTheLossIntoAWin) {
    // Both rounds follow the same timeline and differ only in whether the goals finish, so a
    // different outcome can come only from the check after the delay.
    for (bool goalsLand : {true, false}) {
        SCOPED_TRACE(goalsLand ? "the goals land in the wait" : "the goals stay open");
        Start({{"loops", {}},
               {"lose",
                {Step("TickLogGameLose"), Step("TickDelay", {{"delayInSeconds", 0.6}}),
                 Step("TickCheckIfLoseToWin"), Probe(kLoseProbe)}}});
        Find<GameLooperManager>()->StartLoseActions();
        // Checked before any frame has run: the first step must do its logging inside
        // StartLoseActions itself.
        EXPECT_EQ(Logged(TickLogGameLose::kLog), 1);
        // 0.3 s falls halfway through the 0.6 s delay, so the goals land while the chain is
        // waiting. The further 1.0 s brings the total to 1.3 s, well past the check and the probe
        // behind it.
        world->RunSeconds(0.3);
        if (goalsLand) FinishGoals();
        world->RunSeconds(1.0);
        EXPECT_EQ(Logged(kWinProbe), goalsLand ? 1 : 0);
        EXPECT_EQ(Logged(TickCheckIfLoseToWin::kLog), goalsLand ? 1 : 0);
        EXPECT_EQ(Logged(kLoseProbe), goalsLand ? 0 : 1) << "the lose chain ends at the check";
        EXPECT_EQ(State() == GameState::Win, goalsLand);
        // Each round expects counts of exactly 0 or 1, so lines of the first round must not be
        // left for the second.
        log.Clear();
    }
}

TEST_F(LoseTicksTest, TheLossIsTriggeredAndRecordedForTheCurrentLevel) {
    Start();
    auto bus = Scene().Resolve<di::SignalBus>();
    int heard = 0;
    int designEvents = 0;
    // Declared after the two counters its handlers capture by reference, so it is destroyed before
    // them.
    SubscriptionBag subs;
    subs += bus->Subscribe<IGameplayEvents::OnGameLose>([&] { ++heard; });
    subs +=
        bus->Subscribe<ISendLevelDesignEvents::SendLevelDesignLoseEvents>([&] { ++designEvents; });
    auto recorder = std::make_shared<FakeRecorder>();
    Run(*MakeTick<TickOnGameLoseTrigger>());
    // Make deduces the type of each extra, so the fake is converted to the interface pointer here;
    // the test keeps its own pointer to read the lists afterwards.
    Run(*Make<TickOnGameLoseLevelResultSet>(std::shared_ptr<ILevelResultRecorder>(recorder)));
    Run(*MakeTick<TickTriggerLevelLoseEvent>());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(State(), GameState::Lose);
    // One entry with the value 1 proves two things: the loss was recorded once, and for level 1.
    EXPECT_EQ(recorder->loses, std::vector<int>{1});
    EXPECT_TRUE(recorder->wins.empty());
    EXPECT_EQ(designEvents, 1);
}

TEST_F(LoseTicksTest, TheGameFailCountWaitsForTheFreePlayOn) {
    // The count starts at 4 so that an increase shows as 5, which a counter restarted from zero
    // could not produce.
    struct PlayOnState : IPlayOnCommonState {
        bool hadFree = false;
        int count = 4;
        bool HasPlayerGetFreePlayOn() const override { return hadFree; }
        int GameFailCount() const override { return count; }
        void SetGameFailCount(int value) override { count = value; }
    };
    for (bool hadFree : {false, true}) {
        SCOPED_TRACE(hadFree ? "after the free play-on" : "before the free play-on");
        Start();
        auto state = std::make_shared<PlayOnState>();
        state->hadFree = hadFree;
        auto* data = Find<Vared3AGameplayDataController>();
        // The scene keeps a fail count of its own beside the play-on state. It is compared with
        // its value before the run; with the free play-on used both rise by one (4 to 5 in the
        // fake), otherwise neither moves.
        const int sceneBefore = data->GetLevelFailCount();
        Run(*Make<TickIncreaseFailCount>(std::shared_ptr<IPlayOnCommonState>(state)));
        EXPECT_EQ(state->count, hadFree ? 5 : 4);
        EXPECT_EQ(data->GetLevelFailCount(), sceneBefore + (hadFree ? 1 : 0));
    }
}

TEST_F(LoseTicksTest, EveryRunAddsOneLevelFailure) {
    Start();
    auto core = Project().Resolve<CoreDataModel>();
    // The model comes from the project container, not the scene's, so the test measures from the
    // current count instead of assuming zero.
    const int before = core->LevelFailCount();
    auto* tick = MakeTick<TickInreaseLevelFailCount>();
    Run(*tick);
    // The same tick object runs again, so it must not remember that it has already counted: two
    // runs give before + 2.
    Run(*tick);
    EXPECT_EQ(core->LevelFailCount(), before + 2);
}

TEST_F(LoseTicksTest, TheCrownStageIsKeptForTheRetryPopupThenDropped) {
    Start();
    auto crown = Project().Resolve<CrownManager>();
    crown->SetCrownStage(2);
    crown->CacheAndResetCrownStage();  // as when the level's crown items were placed
    ASSERT_EQ(crown->CachedCrownStage(), 2);
    // The step has to copy the cached stage 2 into the record before it resets the cache; in the
    // other order the record would receive the minimum stage.
    Run(*MakeTick<TickResetCrownStage>());
    EXPECT_EQ(Record()->previousCrownStage, 2);
    EXPECT_EQ(Project().Resolve<CrownDataModel>()->GetStage(), CrownManager::MinCrownStage);
    EXPECT_EQ(crown->CachedCrownStage(), CrownManager::MinCrownStage);
}

TEST_F(LoseTicksTest, TheDailyEventLosesItsTemporaryProgressOnlyWhileAvailable) {
    struct FakeDaily : IDailyEventController {
        bool available = false;
        int resets = 0;
        bool IsEventAvailable() const override { return available; }
        void ResetTempProgress() override { ++resets; }
        void SaveTempProgress() override {}
        void SaveData() override {}
    };
    struct Manager : IDailyEventManager {
        // Null until the test sets it, which is how the manager reports that there is no event.
        FakeDaily* daily = nullptr;
        IDailyEventController* Controller() override { return daily; }
    };
    Start();
    // The manager keeps only a bare pointer to this local and does not own it, so it must stay
    // alive for every run of the tick.
    FakeDaily controller;
    auto manager = std::make_shared<Manager>();
    auto* tick =
        Make<TickDailyEventResetTempProgress>(std::shared_ptr<IDailyEventManager>(manager));
    Run(*tick);  // no event at all
    manager->daily = &controller;
    // An event now exists but is not available. Neither this run nor the one with a null
    // controller may reset anything, so the count is still 0.
    Run(*tick);
    EXPECT_EQ(controller.resets, 0);
    controller.available = true;
    Run(*tick);
    EXPECT_EQ(controller.resets, 1);
}

TEST_F(LoseTicksTest, ARefusedOrBrokenInterstitialNeverHoldsTheChain) {
    Start();
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the request throws" : "the service refuses");
        auto ads = std::make_shared<FakeAds>();
        // Refusing calls onFailed from inside the request, before it returns; throwing leaves the
        // request without storing an ask or calling either callback.
        ads->refuse = !throws;
        ads->throws = throws;
        auto* tick = Make<TickShowFailInterstitial>(std::shared_ptr<IAdsController>(ads));
        // Done without a single frame: an answer given during the request, or an exception out of
        // it, must be noticed before the step starts to wait.
        EXPECT_TRUE(tick->StartCoroutine(tick->Tick()).IsDone());
        EXPECT_EQ(Logged(TickShowFailInterstitial::kTrying), 1);
        EXPECT_EQ(Logged(TickShowFailInterstitial::kFailed), throws ? 1 : 0);
        // The throwing round has no ask to look at, because the fake throws before it stores one.
        if (!throws) {
            ASSERT_EQ(ads->asks.size(), 1u);
            EXPECT_EQ(ads->asks[0].adUnitId, "");
            EXPECT_EQ(ads->asks[0].tag, "GameLose");
        }
        log.Clear();
    }
}

TEST_F(LoseTicksTest, EachRunWaitsForItsOwnAd) {
    Start();
    auto ads = std::make_shared<FakeAds>();
    auto* tick = Make<TickShowFailInterstitial>(std::shared_ptr<IAdsController>(ads));
    engine::Coroutine first = tick->StartCoroutine(tick->Tick());
    // The fake only stores the callbacks, so the step stays in its wait however many frames pass.
    world->RunFrames(3);
    EXPECT_FALSE(first.IsDone()) << "the ad is on screen";
    ads->asks[0].onSuccess();
    world->RunFrame();
    EXPECT_TRUE(first.IsDone());

    // The second run uses the same tick, so the answer has to be kept per run; a flag left set by
    // the first would end this one at once.
    engine::Coroutine second = tick->StartCoroutine(tick->Tick());
    world->RunFrames(3);
    EXPECT_FALSE(second.IsDone()) << "the first run's answer is no answer for the second";
    ads->asks[0].onFailed();  // a late callback of the first ad
    world->RunFrames(2);
    EXPECT_FALSE(second.IsDone());
    // The second ask belongs to the second run, and a failure ends the wait just as a success
    // does.
    ads->asks[1].onFailed();
    world->RunFrame();
    EXPECT_TRUE(second.IsDone());
}

TEST_F(LoseTicksTest, TheRetryPopupFollowsTheLevelsDifficulty) {
    for (const char* name :
         {"Popup_RetryLevel", "Popup_RetryLevel_Hard", "Popup_RetryLevel_SuperHard"}) {
        SCOPED_TRACE(name);
        Start();
        // The variant gives its name whatever the level, so level 1 can open the hard and
        // super-hard popups too.
        auto variant = std::make_shared<FixedName<IHardLevelRetryVariant>>(name);
        auto* tick =
            Make<TickShowRetryLevelPopup>(std::shared_ptr<IHardLevelRetryVariant>(variant));
        EXPECT_TRUE(tick->StartCoroutine(tick->Tick()).IsDone()) << "it does not wait";
        Settle();
        EXPECT_TRUE(TopIs(name));
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
    }
}

TEST_F(LoseTicksTest, TheStandInRetryPopupShowsOneSlotPerGoal) {
    Start();
    // No extra is passed here, so the popup's name comes from the variant the scene itself binds.
    Run(*MakeTick<TickShowRetryLevelPopup>());
    Settle();
    ASSERT_TRUE(TopIs("Popup_RetryLevel"));
    auto* goals =
        Popups()->ActivePopupObjectInScene()->transform()->Find("Popup_Container/Panel/Goals");
    ASSERT_NE(goals, nullptr);
    int shown = 0;
    // Each active child adds 1 and each hidden one 0. Slots stand for goal kinds, not items: three
    // items of one kind still give 1.
    for (std::size_t i = 0; i < goals->childCount(); ++i)
        shown += goals->GetChild(i)->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1) << "level 1 has one goal";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(LoseTicksTest, EachNoPossibleMovesRunEndsWhenItsBarCloses) {
    // No such bar ships; a test one under the name the step opens.
    engine::AssetLibrary::Instance().LoadFromJson(
        std::string(PopupManager::kAssetFolder) +
            TickShowNoPossibleMovesPopup::NoPossibleMovesPopupName,
        nlohmann::json::parse(R"({"type": "Popup", "fields": {"prefab": {"asset":
            "popups/views/View_PlayOnOutOfMove"}}})"));
    Start();
    // One tick serves both runs, so the close seen in the first must not count for the second.
    auto* tick = MakeTick<TickShowNoPossibleMovesPopup>();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::Coroutine routine = tick->StartCoroutine(tick->Tick());
        Settle();
        ASSERT_TRUE(TopIs(TickShowNoPossibleMovesPopup::NoPossibleMovesPopupName));
        EXPECT_FALSE(routine.IsDone());
        Popups()->ClosePopup(TickShowNoPossibleMovesPopup::NoPossibleMovesPopupName);
        // The step ends only after the pop-out has finished, so time must pass between the close
        // and the check.
        Settle();
        EXPECT_TRUE(routine.IsDone());
    }
}

}  // namespace
}  // namespace pev
