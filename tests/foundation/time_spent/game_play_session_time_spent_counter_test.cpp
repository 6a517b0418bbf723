/*
 * Plays out scene loads, pauses and focus changes on a clock moved by hand, and checks the session
 * and level times the counter reports. The fixture builds the counter on an object kept across
 * scene loads; the tests then load scenes, move to absolute seconds and send the messages in
 * order. Level time starts again with a new level scene, while session time adds up across levels.
 * Reading the session time also stores it, so an earlier read affects what a later pause can take
 * off.
 */
#include "foundation/time_spent/game_play_session_time_spent_counter.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;

// Real time moves only through At(); scene loads run in frames without time.
class GamePlaySessionTimeSpentCounterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.Scenes().RegisterScene("Map", [](engine::Scene) {});
        world.Scenes().RegisterScene("Game", [](engine::Scene) {});
        world.Scenes().RegisterScene("LevelCommon", [](engine::Scene) {});
        auto* installer = GameObject::Create("ProjectContext");
        engine::Object::KeepAcrossSceneLoads(installer);
        counter.emplace(installer->transform(), "Game");
    }

    // Takes an absolute time, not a step: At(25) then At(30) advances the clock by 5 s. Going back
    // fails the assertion, which leaves only this helper, not the test.
    void At(double seconds) {
        const double now = world.App().Time().realtimeSinceStartupAsDouble();
        ASSERT_GE(seconds, now);
        world.App().AdvanceClock(seconds - now);
    }
    void Load(const char* scene) {
        world.Scenes().LoadScene(scene);
        world.RunFrame(0.0);
    }
    void Pause() { world.Runtime().SendApplicationPause(true); }
    void Focus() {
        world.Runtime().SendApplicationPause(false);
        world.Runtime().SendApplicationFocus(true);
    }

    // Members are destroyed in reverse order: the counter goes first, while the world it is
    // attached to still exists, and the log capture goes last.
    test::LogCapture logs;
    test::EngineWorld world;
    std::optional<GamePlaySessionTimeSpentCounter> counter;
};

TEST_F(GamePlaySessionTimeSpentCounterTest, APauseIsLeftOutOfBothCounters) {
    Load("Game");
    At(25);
    // This read stores 25 as the session total, so the 20 s pause fits into it: 25 - 20 = 5, plus
    // the 35 s from 25 to 60, gives 40. Without it the session would keep the pause, as in the
    // next test.
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 25);
    At(30);
    Pause();
    EXPECT_TRUE(logs.ContainsExact("On App Pause GamePauseStartTime 30"));
    At(50);
    Focus();
    At(60);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 40);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 40);
    for (const char* line :
         {"On App Focus _gamePauseStartTime 30", "On App Focus Time spent in pause 20",
          "On App Focus realtimeSinceStartup 50", "On App Focus _timeSpentInLevelSession 25",
          "On App Focus _timeSpentInLevel 0", "On App Focus _levelLoadTime 0"}) {
        EXPECT_TRUE(logs.ContainsExact(line)) << line;
    }
    // Zero stands for no pending pause, so a further focus has nothing to take off.
    EXPECT_EQ(counter->subClass()->gamePauseStartTime(), 0.0f);
}

TEST_F(GamePlaySessionTimeSpentCounterTest, APauseLongerThanTheStoredTotalOnlyLeavesTheLevelTime) {
    Load("Game");
    At(10);
    Pause();
    At(30);
    Focus();  // the stored total is still 0: the 20 s stay in it
    At(40);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 40);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 20);
}

TEST_F(GamePlaySessionTimeSpentCounterTest, EveryPauseInALevelIsTakenOffTheLevelTime) {
    Load("Game");
    At(20);
    Pause();
    At(25);
    Focus();
    At(40);
    Pause();
    At(50);
    Focus();
    At(60);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 45);
}

TEST_F(GamePlaySessionTimeSpentCounterTest, OutsideTheLevelSceneTheCountersStandStill) {
    Load("Map");
    At(10);
    Pause();
    At(20);
    Focus();
    EXPECT_FALSE(logs.Contains("On App"));
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 0);

    Load("Game");
    At(50);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 30);
    Load("Map");  // the level scene unloads at 50
    At(80);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 0);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 30);
    // Read twice because a read stores the total; the second must not add anything.
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 30);

    // A new level starts its own level time; the session total goes on from where it was.
    Load("Game");
    At(90);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 10);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 40);

    // Despite its name this sets the session total; the clock has not moved since the last read,
    // so exactly 500 comes back.
    counter->SetTimeSpentLevel(500);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 500);
}

TEST_F(GamePlaySessionTimeSpentCounterTest, ARetryOrNextLevelCountsLikeALevelFromTheMap) {
    Load("Game");
    At(10);
    Load("LevelCommon");  // a retry: the level time starts again, the session goes on
    At(25);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 15);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 25);
    At(30);
    Pause();
    At(40);
    Focus();
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 20) << "30 s since the retry, 10 s paused";
    Load("Map");
    At(70);
    // 40 s up to the unload less the 10 s pause; the 30 s on the map add nothing.
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 30);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevel(), 0);
}

TEST_F(GamePlaySessionTimeSpentCounterTest, AFocusWithoutAPendingPauseOnlyLogsItsStart) {
    Load("Game");
    At(5);
    Focus();
    EXPECT_TRUE(logs.ContainsExact("On App Focus _gamePauseStartTime 0"));
    EXPECT_FALSE(logs.Contains("On App Focus Time spent in pause"));
}

TEST_F(GamePlaySessionTimeSpentCounterTest, DisposedOrGoneTheCounterHearsNothing) {
    auto* subClass = counter->subClass();
    ASSERT_NE(subClass, nullptr);
    EXPECT_EQ(subClass->gamePlaySessionTimeSpentCounter(), &*counter);
    counter->Dispose();
    Load("Game");
    At(10);
    EXPECT_FLOAT_EQ(counter->TimeSpentInLevelSession(), 0) << "the load was not heard";

    counter.reset();
    // The component's back pointer is cleared when the counter is destroyed, so the messages below
    // find no counter to call.
    EXPECT_EQ(subClass->gamePlaySessionTimeSpentCounter(), nullptr);
    Pause();  // the component outlives the counter without touching it
    Focus();
}

}  // namespace
}  // namespace pev
