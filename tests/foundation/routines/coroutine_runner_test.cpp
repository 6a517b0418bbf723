/*
 * Starts routines through a runner component and checks both outcomes: a handle whose routine
 * advances with the world's frames, or an empty handle and one log line.
 */
#include "foundation/routines/coroutine_runner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

engine::Routine CountFrames(int& counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Counts before yielding, so the first step is visible as soon as the routine starts.
        ++counter;
        co_yield nullptr;
    }
}

class CoroutineRunnerTest : public ::testing::Test {
  protected:
    test::EngineWorld world;
    test::LogCapture log;
    // Declared after world, so the engine world exists before the object is created.
    CoroutineRunner* runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
};

TEST_F(CoroutineRunnerTest, StartsRoutinesForServicesThatAreNoBehaviours) {
    int steps = 0;
    engine::Coroutine handle = runner->TryStartCoroutine(CountFrames(steps, 3));
    ASSERT_TRUE(handle);
    EXPECT_EQ(steps, 1);
    // Step 1 ran at the start; two frames bring steps 2 and 3, and the third lets the loop end.
    world.RunFrames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CoroutineRunnerTest, AStartThatFailsIsAnInfoLineAndNoHandle) {
    runner->gameObject()->SetActive(false);
    int steps = 0;
    engine::Coroutine handle = runner->TryStartCoroutine(CountFrames(steps, 3));
    EXPECT_FALSE(handle);
    EXPECT_EQ(steps, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    const auto& entry = log.Entries().front();
    EXPECT_EQ(entry.type, engine::LogType::Log);
    // rfind with position 0 tests for a prefix, leaving room for the reason after it.
    EXPECT_EQ(entry.message.rfind(CoroutineRunner::kStartFailed, 0), 0u) << entry.message;
    EXPECT_NE(entry.message.find("inactive"), std::string::npos) << entry.message;
}

}  // namespace
}  // namespace pev
