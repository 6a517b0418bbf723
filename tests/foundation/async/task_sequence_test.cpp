/*
 * Checks two sequence runners, one for frame tasks and one for standard tasks, that start groups
 * of steps one after another and the steps of a group together. Factories made by the step helpers
 * note each start by name and return a task that the test ends by hand, so the list of names shows
 * how far a run has got. Failures do not stop a run; they become log lines. The frame version
 * reports a failing step by itself and moves on within the call that ends a group, while the
 * standard version reports per group and is given frames to continue.
 */
#include "foundation/async/task_sequence.h"
#include "foundation/async/frame_task_sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/tasks/frame_tasks.h"
#include "platform/tasks/task_completion_source.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

using tasks::FrameTaskStatus;

std::exception_ptr Failure(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// Steps by name: each records its start and ends when the test says so.
class FrameSteps {
  public:
    // The factory keeps a pointer to this object, so the object has to outlive the run. The source
    // is created on first use of its name, and the test's own access by that name reaches the same
    // one.
    FrameTaskSequence::TaskFactory Step(const std::string& name) {
        return [this, name] {
            started.push_back(name);
            return sources[name].Task();
        };
    }
    // Hands out a const reference, yet the test can still end the step through it, because
    // completing a source does not need a mutable one. An unknown name adds a fresh pending
    // source.
    const tasks::FrameTaskCompletionSource<>& operator[](const std::string& name) {
        return sources[name];
    }
    // Holds the order in which factories were called, which says nothing about the order in which
    // steps ended.
    std::vector<std::string> started;

  private:
    // A map keeps references to its elements valid when more steps are added.
    std::map<std::string, tasks::FrameTaskCompletionSource<>> sources;
};

class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override { SyncContextUtil::Initialize(); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : logs.Entries()) {
            if (e.type == engine::LogType::Error) out.push_back(e.message);
        }
        return out;
    }
    using Names = std::vector<std::string>;

    test::TestApp app;
    test::LogCapture logs;
};

TEST_F(SequenceTest, GroupsRunInOrderAndTheStepsOfAGroupTogether) {
    for (bool joinFirst : {false, true}) {
        SCOPED_TRACE(joinFirst ? "Join on an empty sequence" : "Append on an empty sequence");
        FrameSteps steps;
        FrameTaskSequence sequence;
        // With no group to join yet, Join opens the first group just as Append does, so both
        // passes expect the same run.
        joinFirst ? sequence.Join(steps.Step("A")) : sequence.Append(steps.Step("A"));
        sequence.Join(steps.Step("B"));
        sequence.Append(steps.Step("C"));
        auto run = sequence.RunAsync();

        // Both steps of the first group have started by the time RunAsync returns.
        EXPECT_EQ(steps.started, (Names{"A", "B"}));
        steps["A"].TrySetResult();
        EXPECT_EQ(steps.started, (Names{"A", "B"})) << "C waits for the whole first group";
        steps["B"].TrySetException(Failure("B failed"));
        // B's failure counts as its end. It completes the group, and C starts inside that call
        // with no frame in between.
        EXPECT_EQ(steps.started, (Names{"A", "B", "C"}));
        EXPECT_FALSE(run.IsCompleted());
        steps["C"].TrySetResult();
        EXPECT_EQ(run.Status(), FrameTaskStatus::Succeeded);

        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Caught exception for task: ", 0), 0u);
        EXPECT_NE(errors[0].find("B failed"), std::string::npos);
        // Leaves a clean log for the second pass, which again expects exactly one line.
        logs.Clear();
    }
}

TEST_F(SequenceTest, AThrowingFactoryIsLoggedAsItsGroupAndTheNextGroupRuns) {
    FrameSteps steps;
    bool lateFactoryCalled = false;
    FrameTaskSequence sequence;
    // The groups are #0 with A, #1 with B and the two inline factories, and #2 with C.
    sequence.Append(steps.Step("A"));
    sequence.Append(steps.Step("B"));
    sequence.Join([]() -> tasks::FrameTask<> { throw std::runtime_error("factory broke"); });
    sequence.Join([&]() -> tasks::FrameTask<> {
        lateFactoryCalled = true;
        return tasks::FrameTasks::CompletedTask();
    });
    sequence.Append(steps.Step("C"));
    auto run = sequence.RunAsync();
    // Ending A sets off the rest: group #1 calls B's factory, stops at the one that throws and
    // skips the one after it, and then C starts.
    steps["A"].TrySetResult();

    // The group ends with the throw: C starts without waiting for B.
    EXPECT_EQ(steps.started, (Names{"A", "B", "C"}));
    EXPECT_FALSE(lateFactoryCalled);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // Groups are numbered from zero, so the second one reads as #1.
    EXPECT_EQ(errors[0].rfind("Caught exception for task group #1: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("factory broke"), std::string::npos);

    steps["C"].TrySetResult();
    // The run succeeds while B is still pending, since its group was given up at the throw.
    EXPECT_EQ(run.Status(), FrameTaskStatus::Succeeded);
    steps["B"].TrySetResult();
}

TEST_F(SequenceTest, ACancelledTokenStillCallsEveryFactoryAndWaitsForNothing) {
    FrameSteps steps;
    FrameTaskSequence sequence;
    sequence.Append(steps.Step("A"));
    sequence.Join(steps.Step("B"));
    sequence.Append(steps.Step("C"));
    tasks::CancellationTokenSource cancellation;
    cancellation.Cancel();

    // None of the three sources is ever ended, so the run can finish only because the cancelled
    // token stops each wait.
    auto run = sequence.RunAsync(cancellation.Token());
    EXPECT_EQ(run.Status(), FrameTaskStatus::Succeeded);
    EXPECT_EQ(steps.started, (Names{"A", "B", "C"}));
    const auto errors = Errors();
    // One line per step, not per group: A and B share a group and still give two of the three.
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& e : errors) EXPECT_EQ(e.rfind("Operation timed out for task: ", 0), 0u) << e;
}

TEST_F(SequenceTest, ACancellationThrownByAFactoryWhileTheTokenIsCancelledReadsAsAGroupTimeOut) {
    tasks::CancellationTokenSource cancellation;
    cancellation.Cancel();
    FrameTaskSequence sequence;
    auto token = cancellation.Token();
    sequence.Append(
        [token]() -> tasks::FrameTask<> { throw tasks::OperationCanceledException(token); });
    auto run = sequence.RunAsync(token);
    EXPECT_EQ(run.Status(), FrameTaskStatus::Succeeded);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Operation(s) timed out for task group #0: ", 0), 0u) << errors[0];
}

TEST_F(SequenceTest, ARunKeepsItsOwnSplitAndTheListStaysForAnotherRun) {
    FrameSteps steps;
    FrameTaskSequence sequence;
    sequence.Append(steps.Step("A"));
    sequence.Append(steps.Step("B"));
    auto first = sequence.RunAsync();
    // The run is still waiting for A here. It works from its own copy of the groups, so B starts
    // later although the list has been emptied, and "late" stays out of this run.
    sequence.Clear();
    sequence.Append(steps.Step("late"));
    steps["A"].TrySetResult();
    steps["B"].TrySetResult();
    EXPECT_EQ(first.Status(), FrameTaskStatus::Succeeded);
    EXPECT_EQ(steps.started, (Names{"A", "B"}));

    // Run again: the list is not consumed, only "late" is left after the Clear.
    auto second = sequence.RunAsync();
    steps["late"].TrySetResult();
    EXPECT_EQ(steps.started, (Names{"A", "B", "late"}));
    EXPECT_EQ(sequence.Count(), 1u);
    // A sequence without steps completes at once.
    EXPECT_EQ(FrameTaskSequence().RunAsync().Status(), FrameTaskStatus::Succeeded);
}

// The standard-task twin.
class StandardSteps {
  public:
    // Works like the frame version's helper, including the need to outlive the run, but its
    // sources make standard tasks.
    TaskSequence::TaskFactory Step(const std::string& name) {
        return [this, name] {
            started.push_back(name);
            return sources[name].Task();
        };
    }
    const tasks::TaskCompletionSource<>& operator[](const std::string& name) {
        return sources[name];
    }
    std::vector<std::string> started;

  private:
    std::map<std::string, tasks::TaskCompletionSource<>> sources;
};

TEST_F(SequenceTest, TaskSequenceLogsAGroupsFirstFailureOnceAllItsStepsHaveEnded) {
    StandardSteps steps;
    TaskSequence sequence;
    sequence.Join(steps.Step("A"));
    sequence.Join(steps.Step("B"));
    sequence.Append(steps.Step("C"));
    auto run = sequence.RunAsync();

    EXPECT_EQ(steps.started, (Names{"A", "B"}));
    steps["A"].TrySetException(Failure("A failed"));
    // The frame gives the run a chance to react to A's failure, so the empty log below is not just
    // a matter of timing.
    app.RunFrame();
    EXPECT_TRUE(Errors().empty()) << "no per-step line, and B has not ended";
    EXPECT_EQ(steps.started, (Names{"A", "B"}));
    steps["B"].TrySetResult();
    app.RunFrame();

    EXPECT_EQ(steps.started, (Names{"A", "B", "C"}));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The line names the group, where the frame version would have named the task.
    EXPECT_EQ(errors[0].rfind("Caught exception for task group #0: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("A failed"), std::string::npos);
    steps["C"].TrySetResult();
    app.RunFrame();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
}

TEST_F(SequenceTest, TaskSequenceBoundsEachStepByTheToken) {
    StandardSteps steps;
    TaskSequence sequence;
    sequence.Append(steps.Step("A"));
    sequence.Append(steps.Step("B"));
    tasks::CancellationTokenSource cancellation;
    auto run = sequence.RunAsync(cancellation.Token());
    // Lets the run settle into waiting for A while the token is still clear.
    app.RunFrame();
    cancellation.Cancel();
    // Leaves room for the first wait to end, B to start and its wait to end in turn.
    app.RunFrames(2);

    // A hangs but its wait ends with the token; B meets the cancelled token at once.
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(steps.started, (Names{"A", "B"}));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    // The two lines come in group order, which shows that B's group began after A's had been given
    // up.
    EXPECT_EQ(errors[0].rfind("Operation(s) timed out for task group #0: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Operation(s) timed out for task group #1: ", 0), 0u) << errors[1];
}

}  // namespace
}  // namespace pev
