// The safe ways to write coroutines here (see the module README). Under AddressSanitizer
// each test fails if the library, or the pattern shown, reads a capture or argument that
// has already been destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"
#include "support/test_app.h"

namespace pev::tasks {
namespace {

// Parameters by value: the frame owns its copies for as long as it lives.
Task<std::string> Greet(Task<> gate, std::string name) {
    co_await gate;
    co_return "hello " + name;
}

TEST(CoroutineSafety, ALambdaHandsItsCapturesToACoroutineByValue) {
    test::TestApp app;
    TaskCompletionSource<> gate;
    Task<std::string> greeting;
    {
        // The lambda is not itself a coroutine: it only starts one, passing its captures
        // as arguments. The lambda (and its captures) may die before the body resumes.
        auto start = [name = std::string(40, 'x')](Task<> g) { return Greet(std::move(g), name); };
        greeting = start(gate.Task());
    }
    gate.SetResult();
    EXPECT_EQ(greeting.GetResult(), "hello " + std::string(40, 'x'));
}

FrameTask<int> CountTo(int frames, std::shared_ptr<std::vector<int>> seen) {
    for (int i = 1; i <= frames; ++i) {
        co_await FrameTasks::NextFrame();
        seen->push_back(i);
    }
    co_return frames;
}

TEST(CoroutineSafety, TemporariesAreBuiltInTheirOwnStatementBeforeTheAwait) {
    test::TestApp app;
    auto seen = std::make_shared<std::vector<int>>();
    // Not `co_await WhenAll(std::vector{...lambdas...})` in one expression: the list is a
    // named local first, and the await takes the finished task.
    std::vector<FrameTask<int>> steps;
    steps.push_back(CountTo(2, seen));
    steps.push_back(CountTo(1, seen));
    auto all = FrameTasks::WhenAll(std::move(steps));
    app.RunFrames(2);
    EXPECT_EQ(all.StatePtr()->TakeValue(), (std::vector<int>{2, 1}));
    EXPECT_EQ(*seen, (std::vector<int>{1, 1, 2}));
}

TEST(CoroutineSafety, CallbacksHandedToTheLibraryKeepTheirOwnCaptures) {
    test::TestApp app;
    TaskCompletionSource<int> source;
    Task<std::string> continued;
    Task<> waited;
    std::string seen;
    bool ready = false;
    {
        const std::string prefix(64, 'p');  // dies before any callback runs
        continued = source.Task().ContinueWith(
            [prefix](Task<int> t) { return prefix + std::to_string(t.GetResult()); });
        auto condition = [prefix, &seen, &ready] {
            if (ready) seen = prefix;
            return ready;
        };
        waited = FrameTasks::WaitUntil(condition, FramePhase::Update).AsTask();
    }
    ready = true;
    source.SetResult(5);
    EXPECT_EQ(continued.GetResult(), std::string(64, 'p') + "5");
    app.RunFrame();
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    EXPECT_EQ(seen, std::string(64, 'p'));
}

}  // namespace
}  // namespace pev::tasks
