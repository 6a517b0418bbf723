// The rule check of a running level: each tick made by the level scene's container and run on
// its own, against the looper's win and lose chains (probes here) and the current record.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/scene_builders/level_scene_fixture.h"
#include "gameplay/board/input_manager.h"
#include "gameplay/goals/goal_manager.h"
#include "gameplay/loop/interaction_manager.h"
#include "platform/base/composite_format.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/match3d_signals.h"
#include "ticks/rules/tick_check_if_out_of_space.h"
#include "ticks/rules/tick_check_level_win.h"
#include "ticks/rules/tick_check_time_end.h"
#include "ticks/rules/tick_try_disable_input.h"
#include "ticks/rules/tick_wait_for_interaction.h"

namespace pev {
namespace {

// Level 1 has one goal kind (id 0) of three items. The loop list is empty, so only the
// ticks a test runs ask for chains.
class RuleCheckTicksTest : public test::LevelSceneFixture {
  protected:
    // Loads level 1 with an empty loop list and waits until it is in play. Without the empty list
    // the running loop would make its own checks and add to the probe counts.
    void Start() {
        UseShippedLevel(1);
        UseTemplate({{"loops", {}}});
        LoadUntilPlay();
    }
    // Completes level 1's single goal of three items and confirms that the goal manager agrees. A
    // failed ASSERT returns only from this helper, not from the test that called it.
    void FinishGoals() {
        auto bus = Scene().Resolve<di::SignalBus>();
        for (int i = 0; i < 3; ++i) bus->Fire(IGoalEvents::OnItemCollected{0});
        ASSERT_TRUE(Scene().Resolve<GoalManager>()->CheckLevelGoalsFinished());
    }
    // Does by hand what one turn of the loop would do. The win check comes first and the input
    // step last; the table below expects a win when the last goal and the time-out meet in one
    // pass. The closing frame gives the chains asked for time to run.
    void RunPass() {
        Run(*MakeTick<TickCheckLevelWin>());
        Run(*MakeTick<TickCheckIfOutOfSpace>());
        Run(*MakeTick<TickTryDisableInput>());
        world->RunFrame();
    }
    bool InputEnabled() { return Find<InputManager>()->IsInputEnabled(); }
};

TEST_F(RuleCheckTicksTest, APassAsksForWhatTheGoalsAndFlagsSay) {
    struct Case {
        const char* name;
        bool goalsDone;
        bool timeEnded;
        bool outOfSpace;
        int wins;
        int loses;
        bool inputAfter;
    };
    // Finished goals or an ended time lock the input. A full bar alone loses the level but leaves
    // the board open, which is why its last column is true.
    const Case cases[] = {
        {"nothing yet", false, false, false, 0, 0, true},
        {"the last goal in the pass of the time-out wins", true, true, false, 1, 0, false},
        {"time ended, goals open", false, true, false, 0, 1, false},
        {"a full bar", false, false, true, 0, 1, true},
        {"all goals", true, false, false, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a newly loaded level, so goals, flags and input lock of the row before
        // cannot decide this one.
        Start();
        if (c.goalsDone) FinishGoals();
        Record()->IsLevelTimeEnded = c.timeEnded;
        Record()->IsOutOfSpace = c.outOfSpace;
        RunPass();
        EXPECT_EQ(Logged(kWinProbe), c.wins);
        EXPECT_EQ(Logged(kLoseProbe), c.loses);
        EXPECT_EQ(InputEnabled(), c.inputAfter);
        log.Clear();
    }
}

TEST_F(RuleCheckTicksTest, ASecondTimeOutPassInTheSamePlayStateIsIgnoredByTheLooper) {
    Start();
    Record()->IsLevelTimeEnded = true;
    RunPass();
    // The flag is still up, so this pass finds the same loss again, yet the chain must not start
    // twice.
    RunPass();
    EXPECT_EQ(Logged(kLoseProbe), 1);
}

TEST_F(RuleCheckTicksTest, AfterATimePlayOnAPassNeitherLosesNorLocksTheBoard) {
    Start();
    Record()->IsLevelTimeEnded = true;
    RunPass();
    ASSERT_EQ(Logged(kLoseProbe), 1);
    // The play-on clears the flag, returns to play and opens the board again.
    Record()->IsLevelTimeEnded = false;
    // Passing through Lose makes the move to Play a real change of state, whatever state the probe
    // chain left behind.
    Find<GameStateManager>()->SetGameState(GameState::Lose);
    Find<GameStateManager>()->SetGameState(GameState::Play);
    // The first pass locked the board and the input step never unlocks it, so it has to be opened
    // here for the last check to mean anything.
    Find<InputManager>()->EnableInput();
    RunPass();
    EXPECT_EQ(Logged(kLoseProbe), 1);
    EXPECT_TRUE(InputEnabled());
}

TEST_F(RuleCheckTicksTest, TheInputLockNeverUnlocks) {
    Start();
    Find<InputManager>()->DisableInput();
    // Goals are open and no flag is set, so the step has no reason to lock; it must still leave a
    // lock made elsewhere alone.
    Run(*MakeTick<TickTryDisableInput>());
    EXPECT_FALSE(InputEnabled());
}

TEST_F(RuleCheckTicksTest, ALevelWithoutGoalsWinsInItsFirstPass) {
    UseLevel("Level_1", R"({"type": "ScriptableLevelVared3A", "fields": {"LevelNumber": 1,
        "VersionNumber": 1, "LevelEndTime": 60, "LevelItems": [{"item": {"asset":
        "gameplay/kinds/Kind_Pill"}, "itemCount": 3, "isItemInGoal": true}]}})");
    // The reader refuses a level without goals; the rule check still answers for one.
    level->LevelItems()[0].isItemInGoal = false;
    UseTemplate({});  // the shipped loop list
    // Loading comes after the goal mark is cleared, so the scene is built from a level with no
    // goals. The loop then finds the win without RunPass.
    Load();
    EXPECT_TRUE(world->RunUntil([&] { return Logged(kWinProbe) == 1; }, 3000));
    EXPECT_EQ(Logged(kLoseProbe), 0);
}

// True when the line begins with the finish text for this group; anything after it is ignored. The
// closing quote is part of the match, so 'Flights' does not match a longer name such as
// 'Flights2'.
bool IsFinishLine(const std::string& line, const std::string& group) {
    return line.rfind(Format("Finished waiting {0} for interaction '{1}'",
                             TickWaitForInteraction::kName, group),
                      0) == 0;
}

TEST_F(RuleCheckTicksTest, WaitingForAGroupThatNeverRegisteredEndsAtOnce) {
    Start();
    for (bool writeLog : {true, false}) {
        SCOPED_TRACE(writeLog);
        // Drops the lines of loading and of the round before, so the counts below belong to this
        // wait alone.
        log.Clear();
        auto* wait = MakeTick<TickWaitForInteraction>();
        wait->interactionString = "NeverUsed";
        wait->log = writeLog;
        auto handle = wait->StartCoroutine(wait->Tick());
        // A group nobody registered counts as having nothing to wait for, with or without logging.
        EXPECT_TRUE(handle.IsDone()) << "no frame needed";
        int starts = 0, finishes = 0;
        for (const auto& line : log.Messages()) {
            starts += line.rfind(
                          "Starting to wait TickWaitForInteraction for interaction "
                          "'NeverUsed'",
                          0) == 0;
            finishes += IsFinishLine(line, "NeverUsed");
        }
        EXPECT_EQ(starts, writeLog ? 1 : 0);
        EXPECT_EQ(finishes, writeLog ? 1 : 0);
    }
}

TEST_F(RuleCheckTicksTest, AStoppedPassesWaitStillWritesItsFinishAndNothingFollowsIt) {
    constexpr const char* kAfter = "Probe | after the wait";
    UseShippedLevel(1);
    UseTemplate(
        {{"loops",
          {Step("TickWaitForInteraction", {{"interactionString", "Flights"}}), Probe(kAfter)}}});
    LoadUntilPlay();
    auto* interactions = Find<InteractionManager>();
    auto* holder = engine::GameObject::Create("Flight");
    // Holds the group open, so the wait cannot end until the same group and holder are released
    // below.
    ASSERT_TRUE(interactions->IncreaseInteractionCheck("Flights", holder, false, 60.0f));
    auto* looper = Find<GameLooperManager>();
    log.Clear();
    looper->StartMainGameLoop();
    world->RunFrames(2);
    looper->StartMainGameLoop();  // stops the first pass while it waits
    world->RunFrames(2);
    // The group is still held, so neither the stopped pass nor the new one may have gone past its
    // wait.
    EXPECT_EQ(Logged(kAfter), 0);
    interactions->DecreaseInteractionCheck("Flights", holder);
    world->RunFrames(3);
    int finishes = 0;
    for (const auto& line : log.Messages()) finishes += IsFinishLine(line, "Flights");
    EXPECT_EQ(finishes, 2) << "both waits end, the stopped one included";
    EXPECT_EQ(Logged(kAfter), 1) << "only the newer pass goes on";
}

TEST_F(RuleCheckTicksTest, TheStepWithoutBehaviourThrowsBeforeAnyRoutine) {
    Start();
    auto* step = MakeTick<TickCheckTimeEnd>();
    // Only the call to Tick is wrapped and no coroutine is started, so the exception has to come
    // from the call itself.
    EXPECT_THROW(step->Tick(), std::logic_error);
}

}  // namespace
}  // namespace pev
