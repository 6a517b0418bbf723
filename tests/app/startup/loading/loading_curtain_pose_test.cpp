/*
 * Checks that the curtain's drawn transparency follows the loading screen's animator: nothing at
 * rest when opened, partly visible midway, fully drawn when closed. The fixture takes the pose
 * component from the instantiated screen and finds the picture under its curtain. Tests start the
 * screen's animations and measure the alpha that is really drawn, so the canvas group's effect is
 * included.
 */
#include "startup/loading/loading_curtain_pose.h"

#include <gtest/gtest.h>

#include "platform/engine/ui/image.h"
#include "platform/tasks/frame_task.h"
#include "startup/loading/loading_fixture.h"

namespace pev {
namespace {

using test::LoadingWorld;

class LoadingCurtainPoseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = world.InstantiateLoadingScreen();
        ASSERT_NE(screen, nullptr);
        pose = screen->GetComponent<LoadingCurtainPose>();
        ASSERT_TRUE(pose) << "the shipped loading screen shows its curtain through a pose";
        ASSERT_TRUE(pose->animator);
        ASSERT_TRUE(pose->curtain);
        // Looked up below the curtain object, so the measured picture is one the curtain's canvas
        // group acts on.
        background = pose->curtain->gameObject()->GetComponentInChildren<engine::Image>();
        ASSERT_NE(background, nullptr);
    }
    // What the window draws of the curtain: its picture's colour through the canvas group.
    float DrawnAlpha() const { return background->drawnColor().a; }

    LoadingWorld world;
    engine::Ref<LoadingScreenController> screen;
    engine::Ref<LoadingCurtainPose> pose;
    engine::Image* background = nullptr;
};

TEST_F(LoadingCurtainPoseTest, TheOpenedScreenDrawsNothingOverTheScene) {
    world.world.RunFrames(3);
    EXPECT_EQ(LoadingWorld::State(*screen), "Opened");
    EXPECT_EQ(DrawnAlpha(), 0.0f);
}

TEST_F(LoadingCurtainPoseTest, TheCurtainFadesInOverTheCloseAndOutOverTheOpen) {
    world.world.RunFrame();
    struct Step {
        bool close;
        float after;
    };
    // Close has to come first, since the open animation fades out from the closed curtain.
    for (const Step step : {Step{true, 1.0f}, Step{false, 0.0f}}) {
        const float length =
            (step.close ? screen->closeAnimationClip : screen->openAnimationClip)->length();
        tasks::FrameTask<> task =
            step.close ? screen->CloseAnimationAsync() : screen->OpenAnimationAsync();
        // At half the clip the alpha should be near the middle; the wide band from 0.2 to 0.8
        // leaves room for easing and frame rounding.
        world.world.RunSeconds(length * 0.5);
        EXPECT_GT(DrawnAlpha(), 0.2f) << (step.close ? "closing" : "opening");
        EXPECT_LT(DrawnAlpha(), 0.8f) << (step.close ? "closing" : "opening");
        // One and a half clip lengths have now passed, so the task has ended and the animator has
        // had time to reach its resting state.
        world.world.RunSeconds(length);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(LoadingWorld::State(*screen), step.close ? "Closed" : "Opened");
        EXPECT_EQ(DrawnAlpha(), step.after) << (step.close ? "closed" : "opened");
    }
}

TEST_F(LoadingCurtainPoseTest, WithoutAnAnimatorTheCurtainStaysHidden) {
    // Takes away the source of the animation state; the pose must then fall back to alpha 0 rather
    // than cover the scene.
    pose->animator = nullptr;
    world.world.RunFrames(2);
    EXPECT_EQ(pose->CurrentAlpha(), 0.0f);
    EXPECT_EQ(DrawnAlpha(), 0.0f);
}

}  // namespace
}  // namespace pev
