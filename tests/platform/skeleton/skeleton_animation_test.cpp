/*
 * Drives a recording animation player by hand and checks when tracks start, finish, loop and hand
 * over to queued entries. Tests set or queue animations, advance time with `Step`, and compare the
 * names gathered by a completion handler with the entry current on the track. The three durations
 * set up for every test decide all the expected moments.
 */
#include "platform/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev::skeleton {
namespace {

class SkeletonAnimationTest : public ::testing::Test {
  protected:
    // The scene is registered, loaded and given a frame before the game object is created. The
    // completion handler is subscribed here, so it runs ahead of handlers a test adds when they
    // are called in subscription order.
    void SetUp() override {
        data->animations = {{"Jump", 0.5f}, {"Idle", 1.0f}, {"Land", 0.25f}};
        world.Scenes().RegisterScene("Main", [](engine::Scene) {});
        world.Scenes().LoadScene("Main");
        world.RunFrame();
        player = engine::GameObject::Create("Cat")->AddComponent<RecordingSkeletonAnimation>();
        player->skeletonData = engine::Ref<SkeletonData>(data.get());
        completion = player->Complete().Subscribe(
            [this](const TrackEntry& e) { completed.push_back(e.animation); });
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::unique_ptr<SkeletonData> data = std::make_unique<SkeletonData>();
    RecordingSkeletonAnimation* player = nullptr;
    std::vector<std::string> completed;
    // Declared after `completed`, so it is destroyed first and the handler's target outlives it.
    Subscription completion;
};

TEST_F(SkeletonAnimationTest, AOnceAnimationCompletesOnceAfterItsDurationThenTheQueuedOneStarts) {
    player->SetAnimation(0, "Jump", false);
    player->AddAnimation(0, "Land", false);
    // Jump lasts 0.5: at 0.49 it is still running, and 0.02 more reaches 0.51, which completes it
    // and starts Land within the same step.
    player->Step(0.49f);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(player->GetCurrent(0)->animation, "Jump");
    player->Step(0.02f);
    EXPECT_EQ(completed, (std::vector<std::string>{"Jump"}));
    ASSERT_NE(player->GetCurrent(0), nullptr);
    EXPECT_EQ(player->GetCurrent(0)->animation, "Land") << "the queued entry starts at the end";
    // Land lasts 0.25, so 0.3 finishes it. The long step after that must add no second completion.
    player->Step(0.3f);
    player->Step(5.0f);
    EXPECT_EQ(completed, (std::vector<std::string>{"Jump", "Land"}))
        << "a finished animation holds its pose and raises nothing more";
}

TEST_F(SkeletonAnimationTest, ALoopingAnimationCompletesAtTheEndOfEveryLoop) {
    player->SetAnimation(1, "Idle", true);
    // Idle lasts 1.0, so a single step of 2.5 ends two loops and leaves 0.5 on the track. The 0.6
    // seconds of frames below bring it to about 1.1, past the third end.
    player->Step(2.5f);
    EXPECT_EQ(completed, (std::vector<std::string>{"Idle", "Idle"}));
    EXPECT_EQ(player->GetCurrent(1)->completedLoops, 2);
    EXPECT_NEAR(player->GetCurrent(1)->trackTime, 0.5f, 1e-5f);
    // Driven by the frame loop as well.
    world.RunSeconds(0.6);
    EXPECT_EQ(completed.size(), 3u);
}

TEST_F(SkeletonAnimationTest, AHandlerThatReplacesTheAnimationIsNotOverriddenByTheOldOne) {
    // Replaces the animation from inside the completion call, while `Step` is still handling the
    // end of Jump. Starting the queued Land afterwards would undo the handler's choice.
    auto replace = player->Complete().Subscribe([this](const TrackEntry& e) {
        if (e.animation == "Jump") player->SetAnimation(0, "Idle", true);
    });
    player->SetAnimation(0, "Jump", false);
    player->AddAnimation(0, "Land", false);
    player->Step(0.5f);
    ASSERT_NE(player->GetCurrent(0), nullptr);
    EXPECT_EQ(player->GetCurrent(0)->animation, "Idle") << "the set also cleared the queue";
    player->CompleteCurrent(0);
    EXPECT_EQ(completed, (std::vector<std::string>{"Jump", "Idle"}));
    // Land is listed although it never became current: the record holds what was requested, in
    // call order, and marks looping entries.
    EXPECT_EQ(player->Played(0), (std::vector<std::string>{"Jump", "Land", "Idle loop"}));
}

TEST_F(SkeletonAnimationTest, UnknownNamesAreLoggedAndClearingStopsEveryTrack) {
    EXPECT_EQ(player->SetAnimation(0, "Fly", false), nullptr);
    EXPECT_TRUE(log.Contains("has no animation 'Fly'"));
    EXPECT_EQ(player->GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(player->AnimationDuration("Idle"), 1.0f);
    // An unknown name gives -1 as its duration, which no real animation here has.
    EXPECT_FLOAT_EQ(player->AnimationDuration("Fly"), -1.0f);

    player->SetAnimation(0, "Jump", false);
    player->SetAnimation(1, "Idle", true);
    player->ClearTracks();
    // Three seconds would have finished both Jump and Idle, so an empty list shows that neither
    // track kept running.
    player->Step(3.0f);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(player->GetCurrent(0), nullptr);
    EXPECT_EQ(player->GetCurrent(1), nullptr);
}

TEST_F(SkeletonAnimationTest, AQueuedEntryOnAnEmptyTrackStartsAfterItsDelay) {
    player->AddAnimation(0, "Land", false, 0.3f);
    player->Step(0.2f);
    EXPECT_EQ(player->GetCurrent(0), nullptr);
    player->Step(0.2f);
    ASSERT_NE(player->GetCurrent(0), nullptr);
    // The two steps total 0.4 against a delay of 0.3. The 0.1 left over is carried into the
    // animation instead of being lost.
    EXPECT_NEAR(player->GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

}  // namespace
}  // namespace pev::skeleton
