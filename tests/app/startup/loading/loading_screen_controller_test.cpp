/*
 * Exercises the loading screen's open and close steps against its animator and clips. The fixture
 * instantiates the shipped screen, and the tests start a step, advance the manual clock and
 * compare the task's completion with the clip length and the animator's state. Further tests cover
 * the wiring of the prefab, scene loads, scaled time, missing parts and the combined load and
 * open.
 */
#include "startup/loading/loading_screen_controller.h"

#include <gtest/gtest.h>

#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/debug.h"
#include "platform/tasks/frame_task.h"
#include "startup/loading/loading_fixture.h"
#include "startup/loading/loading_house_background.h"
#include "startup/loading/loading_to_game_manager.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using test::LoadingWorld;

class LoadingScreenControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty map scene is enough, because the tests only need a load that can complete.
        world.world.Scenes().RegisterScene(SceneNames::Map, [](engine::Scene) {});
        screen = world.InstantiateLoadingScreen();
        ASSERT_NE(screen, nullptr);
    }

    LoadingWorld world;
    engine::Ref<LoadingScreenController> screen;
};

TEST_F(LoadingScreenControllerTest, TheShippedScreenIsWiredUp) {
    ASSERT_TRUE(screen->animator);
    ASSERT_TRUE(screen->closeAnimationClip);
    ASSERT_TRUE(screen->openAnimationClip);
    EXPECT_GT(screen->closeAnimationClip->length(), 0.0f);
    EXPECT_GT(screen->openAnimationClip->length(), 0.0f);
    // The triggers are checked by name because the animation steps depend on these parameters
    // being in the controller.
    EXPECT_TRUE(screen->animator->HasParameter("Close"));
    EXPECT_TRUE(screen->animator->HasParameter("Open"));
    EXPECT_EQ(LoadingWorld::State(*screen), "Opened");

    auto* manager = screen->GetComponent<LoadingToGameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->loadingData);
    auto* background = screen->gameObject()->GetComponentInChildren<LoadingHouseBackground>();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->backgroundImages.size(), 3u);
    EXPECT_EQ(background->maxRoomCount, 20);
}

TEST_F(LoadingScreenControllerTest, SurvivesSceneLoads) {
    world.world.Scenes().LoadScene(SceneNames::Map);
    world.world.RunFrames(2);
    EXPECT_EQ(world.world.Scenes().GetActiveScene().name(), "Map");
    // A Ref turns false once its object is destroyed, so this shows that the screen outlived the
    // scene change.
    EXPECT_TRUE(screen);
}

TEST_F(LoadingScreenControllerTest, EachAnimationEndsAfterItsClipLength) {
    struct Case {
        const char* trigger;
        const char* playing;
        const char* after;
    };
    // Close runs before Open, so the second case starts from the closed state that the first one
    // left.
    for (const Case& c : {Case{"Close", "Closing", "Closed"}, Case{"Open", "Opening", "Opened"}}) {
        const bool closing = std::string(c.trigger) == "Close";
        const float length =
            (closing ? screen->closeAnimationClip : screen->openAnimationClip)->length();
        tasks::FrameTask<> step =
            closing ? screen->CloseAnimationAsync() : screen->OpenAnimationAsync();
        // The animator needs a frame to act on the trigger and enter the playing state.
        world.world.RunFrame();
        EXPECT_EQ(LoadingWorld::State(*screen), c.playing) << c.trigger;

        // Stops just short of the clip's end, to catch a step that finishes early.
        world.world.RunSeconds(length - 0.05);
        EXPECT_FALSE(step.IsCompleted()) << c.trigger;
        // Makes up the missing 0.05 seconds plus one frame of slack, so a step that overruns its
        // clip is caught as well.
        world.world.RunSeconds(0.05 + test::TestApp::kDefaultDelta);
        EXPECT_TRUE(step.IsCompleted()) << c.trigger;
        EXPECT_EQ(step.Status(), tasks::FrameTaskStatus::Succeeded) << c.trigger;
        // The task may end while the animator is still on the clip's last frame; one more frame
        // takes it into the resting state.
        world.world.RunFrame();
        EXPECT_EQ(LoadingWorld::State(*screen), c.after) << c.trigger;
    }
}

TEST_F(LoadingScreenControllerTest, FollowsTheScaledFrameTime) {
    // At half speed, the first wait of length + 0.1 counts as length / 2 + 0.05 of scaled time and
    // is too short. After the second wait the total is length + 0.05, which is just enough.
    world.world.App().Time().SetTimeScale(0.5f);
    tasks::FrameTask<> close = screen->CloseAnimationAsync();
    world.world.RunSeconds(screen->closeAnimationClip->length() + 0.1);
    EXPECT_FALSE(close.IsCompleted());
    world.world.RunSeconds(screen->closeAnimationClip->length());
    EXPECT_TRUE(close.IsCompleted());
}

TEST_F(LoadingScreenControllerTest, WithoutAnimatorTheStepFailsAndWithoutClipItEndsAtOnce) {
    test::LogCapture logs;
    // Kept so the clip can be put back before the second half, which should differ only in the
    // missing animator.
    engine::Ref<engine::AnimationClip> clip = screen->openAnimationClip;
    screen->openAnimationClip = nullptr;
    tasks::FrameTask<> open = screen->OpenAnimationAsync();
    // No frame has run since the call, so the step ended within it.
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_TRUE(logs.ContainsExact(
        "LoadingScreenController | No Open animation clip; the step ends at once."));
    screen->openAnimationClip = clip;

    screen->animator = nullptr;
    tasks::FrameTask<> close = screen->CloseAnimationAsync();
    // The fault is carried by the task; the call itself returns normally.
    EXPECT_EQ(close.Status(), tasks::FrameTaskStatus::Faulted);
    // Lets go of the task without awaiting it, as its failure has already been checked.
    close.Forget();
}

TEST_F(LoadingScreenControllerTest, TestSceneLoadLoadsThenOpens) {
    screen->TestSceneLoad(SceneNames::Map);
    ASSERT_TRUE(world.world.RunUntil([&] { return !world.sceneLoader->IsLoading(); }));
    EXPECT_EQ(world.world.Scenes().GetActiveScene().name(), "Map");
    // One frame lets the animator take the open trigger after the load has ended.
    world.world.RunFrame();
    // The screen rests in "Opened" before the call, so "Opening" can only come from the open step,
    // and the loader is already idle while it plays.
    EXPECT_EQ(LoadingWorld::State(*screen), "Opening");
    world.world.RunSeconds(screen->openAnimationClip->length() + 0.1);
    EXPECT_EQ(LoadingWorld::State(*screen), "Opened");
}

}  // namespace
}  // namespace pev
