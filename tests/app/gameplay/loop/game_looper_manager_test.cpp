/*
 * Drives the looper through its chains of scripted ticks and checks the order of what ran, the
 * game state and the log. A test describes its ticks by group with Use, calls a start method,
 * advances the world by frames and compares the trace, where "X>" marks a tick's start and "X<"
 * its end. A tick with no frames set ends inside the call that starts it, while one with frames
 * needs the world to run. The groups are separate chains, and several tests check how one chain
 * stops or blocks another.
 */
#include "gameplay/loop/game_looper_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/loop_fixture.h"
#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"

namespace pev::looptest {
namespace {

using Lines = std::vector<std::string>;

class GameLooperManagerTest : public ::testing::Test, public LoopFixture {
  protected:
    // Initialises the ticks before the first chain starts; that chain leads on to field creation
    // and the main loop by itself.
    void LevelStart() {
        looper->InitAllTicks();
        looper->StartFirstTimeActions();
    }
    int Errors() const { return log.Count(engine::LogType::Error); }
};

TEST_F(GameLooperManagerTest, TheShippedDefaultTemplateBuildsUnderTheLooperWithoutErrors) {
    auto* tpl = engine::AssetLibrary::Instance().LoadTemplate("gameplay/GameLoop_Default");
    ASSERT_NE(tpl, nullptr);
    looper->gameLoopPrefabs.Set(GameLoopType::Default,
                                engine::Ref<const engine::ObjectTemplate>(tpl));
    looper->SetGameLoop(GameLoopType::Default);
    // Building follows SetGameLoop because it needs the builder that SetGameLoop finds on the
    // clone. Without one it only logs an error.
    looper->BuildGameLoop();
    // Its ticks need the level scene's services; the composed level scene runs it
    // (tests/app/scene_builders/level_flow_acceptance_test.cpp).
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
    ASSERT_TRUE(looper->currentGameLoopBuilderObj);
    engine::Transform* instance = looper->currentGameLoopBuilderObj->transform();
    EXPECT_EQ(instance->parent(), looper->transform());
    EXPECT_EQ(instance->position(), engine::Vector3(3, 4, 5));
    EXPECT_EQ(instance->rotation(), engine::Quaternion::identity());
}

TEST_F(GameLooperManagerTest, LevelStartRunsFirstTimeThenFieldCreationThenOnePass) {
    // F1 is not waited for: F2, the field creation and the first pass run beside it.
    Use({{"fta", {Tick("F1", {{"waits", false}, {"frames", 3}}), Tick("F2")}},
         {"field", {Tick("C1", {{"frames", 1}})}},
         {"loop", {Tick("L1")}}});
    LevelStart();
    // Everything up to C1's start happens inside the call. F2 ends at once and lets the chain move
    // on, while C1 needs a frame and holds the loop back.
    EXPECT_EQ(Trace(), (Lines{"F1>", "F2>", "F2<", "C1>"}));
    world.RunFrames(2);  // the chain hears of C1's end in the frame after
    EXPECT_EQ(Trace(), (Lines{"F1>", "F2>", "F2<", "C1>", "C1<", "L1>", "L1<"}));
    world.RunFrames(3);
    // Five frames have run by now, enough for the three of F1. L1 still has a single start, so a
    // finished pass does not begin another by itself.
    EXPECT_EQ(TraceCount("F1<"), 1);
    EXPECT_EQ(TraceCount("L1>"), 1);
    EXPECT_EQ(Errors(), 0);
}

// L1 throws from its init, yet L2 and F1 are still initialised. The win tick stays at 0, since
// that group is not part of this call.
TEST_F(GameLooperManagerTest, InitAllTicksInitialisesLoopThenFirstTimeTicksAndSkipsAFailure) {
    Use({{"loop", {Tick("L1", {{"onInit", "throw"}}), Tick("L2")}},
         {"fta", {Tick("F1")}},
         {"win", {Tick("W1")}}});
    looper->InitAllTicks();
    auto* root = looper->currentGameLoopBuilderObj.Get();
    // Finds the group by its object name under the built root and reads the counter of its tick at
    // index i. A missing group gives -1, which matches none of the expected counts.
    auto initCalls = [&](const std::string& group, std::size_t i) {
        for (std::size_t g = 0; g < root->childCount(); ++g) {
            if (root->ChildAt(g)->name() == group)
                return root->ChildAt(g)->ChildAt(i)->GetComponent<ScriptTick>()->initCalls;
        }
        return -1;
    };
    EXPECT_EQ(initCalls("loop", 0), 1);
    EXPECT_EQ(initCalls("loop", 1), 1);
    EXPECT_EQ(initCalls("fta", 0), 1);
    EXPECT_EQ(initCalls("win", 0), 0);
    EXPECT_TRUE(log.Contains("Error while Initializing Tick : L1 ("));
    EXPECT_TRUE(log.Contains("! Error : init broke"));
}

// L1 needs two frames and the second pass starts after one, so both passes have an L1 under way.
// Both reach their end, but only the second pass continues to L2.
TEST_F(GameLooperManagerTest, ASecondPassStopsTheFirstWhoseRunningTickStillFinishes) {
    Use({{"loop", {Tick("L1", {{"frames", 2}}), Tick("L2")}}});
    looper->StartMainGameLoop();
    world.RunFrame();
    looper->StartMainGameLoop();
    world.RunFrames(4);
    EXPECT_EQ(TraceCount("L1>"), 2);
    EXPECT_EQ(TraceCount("L1<"), 2);  // the first pass's tick ran to its end
    EXPECT_EQ(TraceCount("L2>"), 1);  // only the second pass went on
}

TEST_F(GameLooperManagerTest, APassReplacedFromInsideItsOwnStepStartsNothingMore) {
    Use({{"loop", {Tick("L1", {{"onStart", "loopOnce"}}), Tick("L2")}}});
    looper->StartMainGameLoop();
    world.RunFrames(2);
    // The first L1 starts a new pass from inside its own start, and that pass runs through L1 and
    // L2 before control returns. The outer L1 then ends, and its replaced pass does not start L2
    // again.
    EXPECT_EQ(Trace(), (Lines{"L1>", "L1>", "L1<", "L2>", "L2<", "L1<"}));
}

TEST_F(GameLooperManagerTest, FailingTicksAreReportedByNameAndTheChainGoesOn) {
    Use({{"loop",
          {Tick("T1", {{"frames", 2}, {"onSecond", "throw"}}),
           Tick("T2", {{"onStart", "throwTick"}}),
           Tick("T3", {{"waits", false}, {"frames", 2}, {"onSecond", "throw"}}), Tick("T4")}}});
    looper->StartMainGameLoop();
    world.RunFrames(4);
    // T1 and T3 start but never log an end because their second step throws. T2 has no start
    // entry, as it fails before its routine exists. T4 still runs to its end, so neither kind of
    // failure breaks the chain.
    EXPECT_EQ(Trace(), (Lines{"T1>", "T3>", "T4>", "T4<"}));
    EXPECT_TRUE(
        log.Contains("Tick T1 (looptest::ScriptTick) failed while running : second step broke"));
    EXPECT_TRUE(log.Contains("Tick T2 (looptest::ScriptTick) failed to start : no routine"));
    EXPECT_TRUE(
        log.Contains("Tick T3 (looptest::ScriptTick) failed while running : second step broke"));
}

TEST_F(GameLooperManagerTest, WinStartsOnceWithItsWarnings) {
    Use({{"win", {Tick("W1")}}});
    std::vector<GameState> seen;
    auto sub = state->OnGameStateChange().Subscribe([&](GameState s) { seen.push_back(s); });
    looper->StartWinActions();
    looper->StartWinActions();
    EXPECT_EQ(state->GetGameState(), GameState::Win);
    // One entry for two calls: the refused second start does not announce the state again.
    EXPECT_EQ(seen, std::vector<GameState>{GameState::Win});
    EXPECT_EQ(TraceCount("W1>"), 1);
    EXPECT_TRUE(log.ContainsExact(GameLooperManager::kStartingWin));
    EXPECT_TRUE(log.ContainsExact(GameLooperManager::kWinAlreadyStarted));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(GameLooperManagerTest, WinIsRefusedWhenAnotherPathSetTheStateToWin) {
    Use({{"win", {Tick("W1")}}});
    // The state is set directly, so no win chain has run. The looper must refuse on the state
    // alone, with a different message from the one for a repeated start.
    state->SetGameState(GameState::Win);
    looper->StartWinActions();
    EXPECT_TRUE(log.ContainsExact(GameLooperManager::kAlreadyWin));
    EXPECT_EQ(TraceCount("W1>"), 0);
}

// X1 needs five frames and is cut off after one. The eight frames that follow would be enough for
// it to finish, so the missing "X1<" shows that the tick itself was stopped, unlike a tick of a
// replaced main loop pass.
TEST_F(GameLooperManagerTest, AWinDuringTheLoseChainStopsItAndItsRunningTick) {
    Use({{"lose", {Tick("X1", {{"frames", 5}}), Tick("X2")}}, {"win", {Tick("W1")}}});
    looper->StartLoseActions();
    world.RunFrame();
    looper->StartWinActions();
    world.RunFrames(8);
    EXPECT_EQ(state->GetGameState(), GameState::Win);
    EXPECT_EQ(Trace(), (Lines{"X1>", "W1>", "W1<"}));
}

TEST_F(GameLooperManagerTest, ALoseTickThatStopsItsChainStartsNoFurtherLoseTick) {
    Use({{"lose", {Tick("X1", {{"onStart", "stopLose"}}), Tick("X2")}}});
    looper->StartLoseActions();
    world.RunFrames(2);
    // Stopping the chain from inside X1's start does not cut X1 off: it still logs its end, and
    // only X2 is dropped.
    EXPECT_EQ(Trace(), (Lines{"X1>", "X1<"}));
}

// Once the lose chain has started, further starts are dropped until Play, Resume or a play-on
// clears the guard. Each case adds two runs of X1, one before the clear and one after it, so the
// count goes from 0 to 6 over the three cases.
TEST_F(GameLooperManagerTest, TheLoseChainRunsOncePerPlayState) {
    struct Case {
        const char* name;
        std::function<void(GameLooperManager&, GameStateManager&)> clear;
    };
    const std::vector<Case> cases = {
        {"Play", [](auto&, GameStateManager& s) { s.SetGameState(GameState::Play); }},
        {"Resume", [](auto&, GameStateManager& s) { s.SetGameState(GameState::Resume); }},
        {"play-on", [](GameLooperManager& l, auto&) { l.StartPlayOnToGameActions(); }},
    };
    Use({{"lose", {Tick("X1")}}, {"playOn", {Tick("P1")}}});
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state->SetGameState(GameState::Lose);
        looper->StartLoseActions();
        looper->StartLoseActions();
        state->SetGameState(GameState::Pause);  // another state does not clear the guard
        looper->StartLoseActions();
        EXPECT_EQ(TraceCount("X1>"), ++expected);
        c.clear(*looper, *state);
        looper->StartLoseActions();
        EXPECT_EQ(TraceCount("X1>"), ++expected);
        // The second start has set the guard again, and it has to be cleared before the next case
        // begins. Passing through Tutorial makes the Play or Resume that follows a real change of
        // state.
        state->SetGameState(GameState::Tutorial);
        c.clear(*looper, *state);
    }
}

TEST_F(GameLooperManagerTest, PlayOnWithoutALoseChainRunsItsChain) {
    Use({{"playOn", {Tick("P1"), Tick("P2")}}});
    looper->StartPlayOnToGameActions();
    // No frame is run here: both ticks finish inside the call, in order, with no lose chain to
    // stop beforehand.
    EXPECT_EQ(Trace(), (Lines{"P1>", "P1<", "P2>", "P2<"}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(GameLooperManagerTest, NoPossibleMovesRunsOncePerLevel) {
    Use({{"noMoves", {Tick("N1")}}});
    looper->StartNoPossibleMovesActions();
    looper->StartNoPossibleMovesActions();
    EXPECT_EQ(TraceCount("N1>"), 1);
}

// Disabled, quitting, or switched off by its flag: every start is dropped, silently.
class InactiveLooperTest : public ::testing::TestWithParam<std::string>, public LoopFixture {};

// Each group gets a tick, so a start that slipped through any of the seven methods would show in
// the trace. The parameter picks one way of switching the looper off, and all of them must make
// GetIsManagerActive return false.
TEST_P(InactiveLooperTest, DropsEveryStart) {
    Use({{"loop", {Tick("L")}},
         {"fta", {Tick("F")}},
         {"field", {Tick("C")}},
         {"win", {Tick("W")}},
         {"lose", {Tick("X")}},
         {"playOn", {Tick("P")}},
         {"noMoves", {Tick("N")}}});
    if (GetParam() == "disabled") looper->SetEnabled(false);
    if (GetParam() == "quitting") world.Runtime().SendApplicationQuit();
    if (GetParam() == "flag") looper->SetIsManagerActive(false);
    EXPECT_FALSE(looper->GetIsManagerActive());
    looper->StartFirstTimeActions();
    looper->StartFieldCreationActions();
    looper->StartMainGameLoop();
    looper->StartWinActions();
    looper->StartLoseActions();
    looper->StartPlayOnToGameActions();
    looper->StartNoPossibleMovesActions();
    // A frame is run before the checks so that a start put off until later would show as well.
    world.RunFrame();
    EXPECT_TRUE(Trace().empty());
    // A dropped win must leave the state alone too, not just skip its ticks.
    EXPECT_NE(state->GetGameState(), GameState::Win);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

// These strings must match the comparisons in the test body. One that matched none of them would
// leave the looper active and fail the first expectation.
INSTANTIATE_TEST_SUITE_P(Ways, InactiveLooperTest,
                         ::testing::Values("disabled", "quitting", "flag"));

// Goes through the ways building can fail, in order: no template for the mode, no builder to build
// from, and a template without a builder. The same looper must then still accept a good template.
TEST_F(GameLooperManagerTest, BuildingErrorsKeepTheListsAndAreNamed) {
    looper->SetGameLoop(GameLoopType::GameLite);
    EXPECT_TRUE(log.ContainsExact(Format(GameLooperManager::kNoPrefabForMode, "GameLite")));
    looper->BuildGameLoop();
    EXPECT_TRUE(log.ContainsExact(GameLooperManager::kBuilderNull));

    // A template whose root has no builder.
    auto tpl = engine::ObjectTemplate::Create("NoBuilder");
    looper->gameLoopPrefabs.Set(GameLoopType::GameLite,
                                engine::Ref<const engine::ObjectTemplate>(tpl.get()));
    looper->SetGameLoop(GameLoopType::GameLite);
    EXPECT_TRUE(
        log.Contains("Error while gettin BaseGameLooper from CurrentGameLoopBuilderObj! "
                     "CurrentGameLoopBuilderObj name is : NoBuilder(Clone)"));
    EXPECT_FALSE(looper->currentGameLoopBuilder);

    // A new template replaces the old instance; the lists follow it.
    Use({{"loop", {Tick("L1")}}});
    Use({{"loop", {Tick("L2")}}});
    world.RunFrame();
    // Three templates have been set on this looper, yet a single child remains once a frame has
    // run. The trace below shows that it is the last one, since L1 does not appear.
    EXPECT_EQ(looper->transform()->childCount(), 1u);
    looper->StartMainGameLoop();
    EXPECT_EQ(Trace(), (Lines{"L2>", "L2<"}));
}

TEST_F(GameLooperManagerTest, TheGameTicksAndTheDebugDump) {
    Use({{"loop", {Tick("L1"), Tick("L2")}}});
    looper->DebugAllTickInfo();
    EXPECT_TRUE(log.ContainsExact("debug L1"));
    EXPECT_TRUE(log.ContainsExact("debug L2"));
    // The dump writes one error-level line for each tick, so two errors are the expected result
    // here and not a failure.
    EXPECT_EQ(Errors(), 2);
}

}  // namespace
}  // namespace pev::looptest
