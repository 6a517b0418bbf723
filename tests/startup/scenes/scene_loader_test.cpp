/*
 * Drives a scene loader through a simulated engine world and checks the order in which it runs
 * steps, raises events, builds scenes and completes tasks. The fixture registers scene builders
 * that note each build and its time, while steps note the scene active when they start. A load is
 * only requested by the call; it advances as frames run, so expectations come either straight
 * after the request or after frames have been run. The last tests turn to the static scene
 * listener, which follows the engine's active scene rather than the loader.
 */
#include "startup/scenes/scene_loader.h"
#include "startup/scenes/scene_listener.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/engine/time.h"
#include "platform/tasks/frame_tasks.h"
#include "startup/scenes/scene_names.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using Names = std::vector<std::string>;

// Shared fixture. The builders capture the fixture itself, so a scene load in a test appends to
// the same two lists, and `built` shows both which scenes were built and how often.
class SceneLoaderTest : public ::testing::Test {
  protected:
    SceneLoaderTest() {
        for (const char* name : {SceneNames::Main, SceneNames::Map, SceneNames::LevelCommon}) {
            world.Scenes().RegisterScene(name, [this, name](engine::Scene) {
                built.push_back(name);
                builtAt.push_back(engine::Time::time());
            });
        }
    }
    // Boots into Main through the engine, so the loader under test has not yet handled a load. The
    // lists are cleared afterwards because the boot itself runs Main's builder and would otherwise
    // count in every `built` check.
    void SetUp() override {
        SyncContextUtil::Initialize();
        world.Scenes().LoadScene(SceneNames::Main);  // the boot scene, loaded directly
        world.RunFrame();
        built.clear();
        builtAt.clear();
    }
    // At the default 1/60 s per frame, 2000 frames are about 33 s, well past the loader's
    // five-second limit. False therefore means the loader is stuck, not slow.
    bool RunUntilIdle(int maxFrames = 2000) {
        return world.RunUntil([&] { return !loader.IsLoading(); }, maxFrames);
    }
    std::string Active() { return world.Scenes().GetActiveScene().name(); }
    // A step that records when it starts and ends after `seconds` of scaled time.
    SceneLoader::TaskFactory Step(std::string name, double seconds) {
        // The scene name is read when the loader calls the factory, not when the step is
        // registered. That is how a step's text proves on which side of the switch it ran.
        return [this, name = std::move(name), seconds] {
            steps.push_back(name + " starts in " + Active());
            return tasks::FrameTasks::DelaySeconds(seconds);
        };
    }

    // Declared before the loader so that the frame loop and scenes exist first and are destroyed
    // last.
    test::EngineWorld world;
    test::LogCapture logs;
    SceneLoader loader{TimeSpan::FromSeconds(5)};
    Names built;
    // Filled together with `built`: the same index gives the scene and the scaled time of its
    // build.
    std::vector<float> builtAt;
    Names steps;
};

TEST_F(SceneLoaderTest, TwoRequestsInOneFrameLoadOnlyTheFirstAndShareItsTask) {
    auto first = loader.LoadSceneAsync(SceneNames::Map);
    auto second = loader.LoadSceneAsync(SceneNames::LevelCommon);
    // Task equality means both callers hold the same task, so the second caller waits for Map
    // although it asked for LevelCommon.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(loader.SceneToLoad(), "Map");

    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(built, (Names{"Map"}));
    EXPECT_EQ(Active(), "Map");
    EXPECT_EQ(loader.CurrentScene(), "Map");
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(loader.SceneToLoad(), "");
}

TEST_F(SceneLoaderTest, StepsEventsAndLogsComeInTheirOrder) {
    Names events;
    auto loading = loader.OnSceneLoading().Subscribe([&](const SceneLoader::SceneLoadEventArgs& a) {
        events.push_back(a.ToString() + " with " + std::to_string(steps.size()) + " steps started");
    });
    auto loaded = loader.OnSceneLoaded().Subscribe([&](const SceneLoader::SceneLoadEventArgs& a) {
        events.push_back(a.ToString() + " in " + Active());
    });
    // Append opens a new group and Join adds to the current one, so close and sync run side by
    // side and the pair takes 1.0 s, not 1.5 s.
    loader.AppendBeforeLoad(Step("close", 1.0));
    loader.JoinBeforeLoad(Step("sync", 0.5));
    loader.AppendAfterLoad(Step("open", 1.0));
    (void)loader.LoadSceneAsync(SceneNames::Map);

    // At 0.95 s sync (0.5 s) is over but close (1.0 s) is not, so the whole group must hold back
    // activation.
    world.RunSeconds(0.95);
    EXPECT_TRUE(built.empty()) << "activation waits for the before-load steps";
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(steps, (Names{"close starts in Main", "sync starts in Main", "open starts in Map"}));
    // The loading event already counts two started steps, which shows that sync did not wait for
    // close. The loaded event comes once Map is the active scene.
    EXPECT_EQ(events, (Names{"SceneLoadEventArgs(Main->Map) with 2 steps started",
                             "SceneLoadEventArgs(Main->Map) in Map"}));
    EXPECT_GE(engine::Time::time(), builtAt.at(0) + 1.0f)
        << "the loader stays busy through the after-load steps";
    EXPECT_TRUE(logs.Contains("Load Scene Map, time: "));
    EXPECT_TRUE(logs.Contains("Scene Loaded Map, time: "));

    // The steps were spent by that load.
    steps.clear();
    (void)loader.LoadSceneAsync(SceneNames::LevelCommon);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(loader.PreviousScene(), "Map");
    EXPECT_EQ(loader.CurrentScene(), "LevelCommon");
}

TEST_F(SceneLoaderTest,
       TheFirstLoadAfterTheBootSceneReportsAnEmptyOldSceneUnlessTheLoadingEventReadIt) {
    for (bool watchLoading : {false, true}) {
        SCOPED_TRACE(watchLoading ? "OnSceneLoading has a subscriber"
                                  : "nobody watches OnSceneLoading");
        // A new loader for each pass, since one that had already loaded a scene would have a
        // current name to report.
        SceneLoader fresh(TimeSpan::FromSeconds(5));
        Subscription loading;
        // The handler ignores its argument: merely having a subscriber changes the old name that
        // the loaded event reports later.
        if (watchLoading) loading = fresh.OnSceneLoading().Subscribe([](const auto&) {});
        Names seen;
        auto loaded = fresh.OnSceneLoaded().Subscribe(
            [&](const auto& a) { seen.push_back(a.OldScene + "->" + a.NewScene); });
        (void)fresh.LoadSceneAsync(SceneNames::Map);
        ASSERT_TRUE(world.RunUntil([&] { return !fresh.IsLoading(); }));
        EXPECT_EQ(seen, (Names{watchLoading ? "Main->Map" : "->Map"}));
        // Goes back to Main through the engine so that the second pass starts from the same scene
        // as the first.
        world.Scenes().LoadScene(SceneNames::Main);
        world.RunFrame();
    }
}

TEST_F(SceneLoaderTest, ABootSceneTheEngineLoadedByItselfIsWhereTheNextLoadComesFrom) {
    (void)loader.LoadSceneAsync(SceneNames::Map);
    ASSERT_TRUE(RunUntilIdle());
    // The loader's own record must say Map here; otherwise the check below could not tell a stale
    // record from the engine's real active scene.
    ASSERT_EQ(loader.CurrentScene(), "Map");
    // As after a sign-in: the boot scene straight through the engine, then the map again.
    world.Scenes().LoadScene(SceneNames::Main);
    world.RunFrame();
    Names seen;
    auto loaded = loader.OnSceneLoaded().Subscribe(
        [&](const auto& a) { seen.push_back(a.OldScene + "->" + a.NewScene); });
    (void)loader.LoadSceneAsync(SceneNames::Map);
    ASSERT_TRUE(RunUntilIdle());
    // Relying on the stale record would give "Map->Map".
    EXPECT_EQ(seen, (Names{"Main->Map"}));
    EXPECT_EQ(loader.PreviousScene(), "Main");
}

TEST_F(SceneLoaderTest, AScenePathIsStoredAndReportedAsTheBareName) {
    Names seen;
    auto loaded =
        loader.OnSceneLoaded().Subscribe([&](const auto& a) { seen.push_back(a.NewScene); });
    (void)loader.LoadSceneAsync("content/scenes/Map.scene");
    // Checked before any frame runs: the path is cut to its bare name during the request itself.
    EXPECT_EQ(loader.SceneToLoad(), "Map");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(built, (Names{"Map"}));
    EXPECT_EQ(seen, (Names{"Map"}));
}

TEST_F(SceneLoaderTest, ABeforeLoadStepLongerThanTheTimeOutIsLeftBehindAtFiveSeconds) {
    loader.AppendBeforeLoad(Step("slow", 8.0));
    // Appended rather than joined, so it cannot start until the slow step has ended.
    loader.AppendBeforeLoad(Step("after slow", 0.0));
    const float start = engine::Time::time();
    (void)loader.LoadSceneAsync(SceneNames::Map);
    ASSERT_TRUE(RunUntilIdle());

    ASSERT_EQ(built.size(), 1u);
    // The build comes at the 5 s limit instead of after 8 s; the 0.1 s tolerance is six frames.
    EXPECT_NEAR(builtAt[0] - start, 5.0f, 0.1f);
    EXPECT_EQ(steps, (Names{"slow starts in Main"}));

    // The sequence runs on in the background; its next group meets the cancelled token.
    world.RunSeconds(3.1);
    // About 5 + 3.1 = 8.1 s have passed, so the slow step has ended and its successor starts, now
    // with Map active.
    EXPECT_EQ(steps, (Names{"slow starts in Main", "after slow starts in Map"}));
    EXPECT_TRUE(logs.Contains("Operation timed out for task: "));
}

TEST_F(SceneLoaderTest, AtTimeScaleZeroTheTimeOutDoesNotElapse) {
    // Never completed, so only the time-out can let this load go on.
    tasks::FrameTaskCompletionSource<> hanging;
    loader.AppendBeforeLoad([hanging] { return hanging.Task(); });
    world.App().Time().SetTimeScale(0.0f);
    (void)loader.LoadSceneAsync(SceneNames::Map);
    // Four times the limit in unscaled time, yet no scaled time passes and the load must still be
    // waiting.
    world.RunSeconds(20);
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(loader.IsLoading());

    world.App().Time().SetTimeScale(1.0f);
    // 4.9 s of scaled time stays just under the limit. The 30 frames after it add 0.5 s, enough to
    // cross 5 s and finish the load.
    world.RunSeconds(4.9);
    EXPECT_TRUE(built.empty());
    ASSERT_TRUE(RunUntilIdle(30));
    EXPECT_EQ(built, (Names{"Map"}));
}

TEST_F(SceneLoaderTest, StepsAreRefusedWhileLoadingAndUnusedOnesWaitForTheNextLoad) {
    loader.AppendAfterLoad(Step("registered early", 0.0));
    // Idle frames alone must neither run nor drop a registered step.
    world.RunFrames(10);
    (void)loader.LoadSceneAsync(SceneNames::LevelCommon);
    loader.AppendBeforeLoad(Step("too late", 0.0));
    loader.JoinAfterLoad(Step("too late", 0.0));
    // One warning for each refused call, the append and the join.
    EXPECT_EQ(logs.Count(engine::LogType::Warning), 2);
    EXPECT_TRUE(logs.ContainsExact("Scene load in progress"));

    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(steps, (Names{"registered early starts in LevelCommon"}));
}

TEST_F(SceneLoaderTest, AFailedLoadIsLoggedAndFreesTheLoaderForTheNextRequest) {
    loader.AppendBeforeLoad(Step("close", 0.0));
    auto failed = loader.LoadSceneAsync("Nowhere");
    world.RunFrame();
    // The task does not carry the failure: a caller awaiting it continues normally and has to look
    // at the log or the active scene.
    EXPECT_TRUE(failed.IsCompletedSuccessfully());
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(loader.SceneToLoad(), "");
    EXPECT_TRUE(logs.Contains("SceneLoader | Loading scene Nowhere failed: "));
    EXPECT_TRUE(steps.empty()) << "nothing was closed for a load that never started";

    auto next = loader.LoadSceneAsync(SceneNames::Map);
    // Tasks are shared only while a load is running; a request after the failure gets its own.
    EXPECT_FALSE(next == failed);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(built, (Names{"Map"}));
    EXPECT_TRUE(steps.empty()) << "the failed load's steps were cleared with it";
}

TEST_F(SceneLoaderTest, AThrowingSubscriberIsLoggedAndTheSwitchGoesOn) {
    auto loading = loader.OnSceneLoading().Subscribe(
        [](const auto&) { throw std::runtime_error("subscriber broke"); });
    loader.AppendAfterLoad(Step("open", 0.0));
    (void)loader.LoadSceneAsync(SceneNames::Map);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(built, (Names{"Map"}));
    EXPECT_EQ(steps, (Names{"open starts in Map"}));
    EXPECT_TRUE(logs.Contains("subscriber broke"));
    // The exception is logged as the subscriber's and must not be reported as a failed load.
    EXPECT_FALSE(logs.Contains("SceneLoader | Loading scene"));
}

TEST_F(SceneLoaderTest, TheListenerFollowsEveryActiveSceneChange) {
    // The listener's names are static and outlive each test, so the record is set before
    // subscribing.
    SceneListener::SetActiveSceneName("");
    SceneListener::SubscribeToSceneManager();
    world.Scenes().LoadScene(SceneNames::Map);
    world.RunFrame();
    // Nothing was recorded yet: the previous name is the engine's active scene at that moment.
    EXPECT_EQ(SceneListener::ActiveSceneName(), "Map");
    EXPECT_EQ(SceneListener::PreviousSceneName(), "Map");
    EXPECT_TRUE(SceneListener::IsActiveSceneMap());
    EXPECT_FALSE(SceneListener::IsActiveSceneGame());

    (void)loader.LoadSceneAsync(SceneNames::LevelCommon);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(SceneListener::PreviousSceneName(), "Map");
    EXPECT_EQ(SceneListener::ActiveSceneName(), "LevelCommon");
    EXPECT_FALSE(SceneListener::IsActiveSceneMap());
    EXPECT_TRUE(SceneListener::IsActiveSceneGame()) << "a retry is the level scene too";
}

TEST_F(SceneLoaderTest, BothLevelSceneNamesAreTheGameScene) {
    for (const char* name : {"Game", "LevelCommon"}) {
        SceneListener::SetActiveSceneName(name);
        EXPECT_TRUE(SceneListener::IsActiveSceneGame()) << name;
        EXPECT_FALSE(SceneListener::IsActiveSceneMap()) << name;
    }
    // Leaving the level must turn the game check off again, since the name set last decides.
    SceneListener::SetActiveSceneName("Map");
    EXPECT_FALSE(SceneListener::IsActiveSceneGame());
}

}  // namespace
}  // namespace pev
