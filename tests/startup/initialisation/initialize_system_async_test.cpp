/*
 * Checks the contract of services that start once and asynchronously. The first InitializeAsync
 * call stores the task it gets from InitializeInternalAsync, and later callers receive that same
 * task until the service reports itself initialised. A service may pass its work through a variant
 * with a time-out, which turns failures and time-outs into log lines and sets the flag on success,
 * even a late one. The tests hold the work open with a completion source and move engine time by
 * hand, so each step happens at a known moment.
 */
#include "startup/initialisation/initialize_system_async.h"
#include "startup/initialisation/initialize_mono_system_async.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "platform/engine/game_object.h"
#include "platform/tasks/task_completion_source.h"
#include "platform/tasks/task_utilities.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Wraps the message without throwing, for tasks that are to end as faulted.
std::exception_ptr Failure(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// A service whose start is whatever the test hands it.
class Service : public InitializeSystemAsync {
  public:
    // Has to be set before InitializeAsync is called: an empty std::function throws when invoked.
    std::function<tasks::Task<>()> start;
    bool throughTheVariant = false;
    TimeSpan timeout = TimeSpan::FromSeconds(3);
    int starts = 0;

    bool IsInitialized() const override { return initialized_; }
    // Goes straight to the variant, past the stored task of InitializeAsync, so starts stays at 0
    // on this route.
    tasks::Task<> StartVariant(tasks::Task<> awaited) {
        return InitializeInternalWithCancellationAsync(awaited);
    }

  protected:
    TimeSpan Timeout() const override { return timeout; }
    void SetIsInitialized(bool value) override { initialized_ = value; }
    tasks::Task<> InitializeInternalAsync() override {
        // Counted before the work is called, so a start that throws is counted too.
        ++starts;
        auto work = start();
        // Without the variant nothing in this class sets the flag, which lets a test see a
        // finished start on a service that is still uninitialised.
        return throughTheVariant ? InitializeInternalWithCancellationAsync(work) : work;
    }

  private:
    bool initialized_ = false;
};

class InitializeSystemAsyncTest : public ::testing::Test {
  protected:
    void SetUp() override { SyncContextUtil::Initialize(); }
    // Leaves out other log types, so the status line written after a time-out does not add to the
    // number of errors.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& e : logs.Entries()) {
            if (e.type == engine::LogType::Error) out.push_back(e.message);
        }
        return out;
    }

    test::EngineWorld world;
    test::LogCapture logs;
    tasks::TaskCompletionSource<> outside;
    Service service;
};

TEST_F(InitializeSystemAsyncTest, EveryCallerSharesTheOneStartUntilTheServiceIsInitialised) {
    service.start = [this] { return outside.Task(); };
    auto first = service.InitializeAsync();
    auto second = service.InitializeAsync();
    // Equality here means the same underlying task, not merely two tasks in the same state.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(service.starts, 1);

    outside.TrySetResult();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(service.IsInitialized()) << "the subclass moves the flag, not the base";
}

TEST_F(InitializeSystemAsyncTest, AnInitialisedServiceAnswersWithACompletedTaskAndStartsNothing) {
    // The setter is protected in Service, so a derived type is needed to raise the flag from the
    // test.
    struct Flagged : Service {
        void MarkDone() { SetIsInitialized(true); }
    } flagged;
    flagged.start = [this] { return outside.Task(); };
    flagged.MarkDone();
    auto answer = flagged.InitializeAsync();
    EXPECT_TRUE(answer.IsCompletedSuccessfully());
    // The answer cannot be the task of the work, which is still pending; the flag alone decides,
    // and the start is not run.
    EXPECT_FALSE(answer == outside.Task());
    EXPECT_EQ(flagged.starts, 0);
}

TEST_F(InitializeSystemAsyncTest, AFailedStartIsKeptAndNotRetried) {
    service.start = [] { return tasks::FromException(Failure("start failed")); };
    auto first = service.InitializeAsync();
    auto again = service.InitializeAsync();
    EXPECT_TRUE(first.IsFaulted());
    // A task that was handed back is kept whatever its outcome, so a second call gets the old
    // failure.
    EXPECT_TRUE(first == again);
    EXPECT_EQ(service.starts, 1);
    first.Exception();
}

TEST_F(InitializeSystemAsyncTest, AStartThatThrowsBeforeHandingBackATaskStoresNothing) {
    service.start = []() -> tasks::Task<> { throw std::runtime_error("synchronous part failed"); };
    // The exception leaves before there is a task to keep. The next call therefore starts again,
    // which brings the count to 2, in contrast to a start that returns a faulted task.
    EXPECT_THROW((void)service.InitializeAsync(), std::runtime_error);
    service.start = [this] { return outside.Task(); };
    auto retried = service.InitializeAsync();
    EXPECT_EQ(service.starts, 2);
    EXPECT_TRUE(retried == outside.Task());
}

TEST_F(InitializeSystemAsyncTest, TheVariantGivesUpAfterItsTimeOutAndALateSuccessStillInitialises) {
    service.throughTheVariant = true;
    service.start = [this] { return outside.Task(); };
    auto started = service.InitializeAsync();

    // With the time-out of 3 seconds, 2.9 is just short of it and a further 0.2 makes 3.1, just
    // past it.
    world.RunSeconds(2.9);
    EXPECT_FALSE(started.IsCompleted());
    world.RunSeconds(0.2);
    // A time-out ends the task as a success, so callers are not stopped by it and must look at
    // IsInitialized to learn the outcome.
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_FALSE(service.IsInitialized());
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Operation canceled: ", 0), 0u) << errors[0];

    outside.TrySetResult();
    EXPECT_FALSE(service.IsInitialized()) << "the flag is written on the main thread's next drain";
    world.RunFrame();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_TRUE(logs.ContainsExact("Operation status after cancel: RanToCompletion"));
    // Still the one error from the time-out: the late success is reported, but not as an error.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(InitializeSystemAsyncTest, TheVariantLeavesALateFailureUninitialisedAndLogsItsStatus) {
    service.throughTheVariant = true;
    service.start = [this] { return outside.Task(); };
    auto started = service.InitializeAsync();
    // Past the 3 seconds, so the failure below arrives after the variant has already given up.
    world.RunSeconds(3.1);
    EXPECT_TRUE(started.IsCompletedSuccessfully());

    outside.TrySetException(Failure("late failure"));
    world.RunFrame();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_TRUE(logs.ContainsExact("Operation status after cancel: Faulted"));
    outside.Task().Exception();
}

TEST_F(InitializeSystemAsyncTest, TheVariantOnAWaitThatEndsInTimeOrHasEndedAlready) {
    struct Case {
        const char* title;
        std::function<tasks::Task<>(const tasks::TaskCompletionSource<>&)> awaited;
        double runFor;
        bool initialized;
        const char* error;  // prefix of the one error line, or null
    };
    // A runFor of 0 marks work that has ended before the variant sees it. The last case stays
    // pending for 1 second, inside the limit of 3, and is then made to fail.
    const std::vector<Case> cases = {
        {"succeeded already", [](auto&) { return tasks::CompletedTask(); }, 0, true, nullptr},
        {"failed already", [](auto&) { return tasks::FromException(Failure("was broken")); }, 0,
         false, "An error occurred during services initialization. "},
        {"succeeds in time",
         [](auto& s) {
             s.TrySetResult();
             return s.Task();
         },
         0, true, nullptr},
        {"fails in time", [](auto& s) { return s.Task(); }, 1.0, false,
         "An error occurred during services initialization. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        logs.Clear();
        // The flag belongs to the service, so a shared one would carry a success over into the
        // next case.
        Service fresh;
        tasks::TaskCompletionSource<> source;
        auto awaited = c.awaited(source);
        auto variant = fresh.StartVariant(awaited);
        if (c.runFor > 0) {
            world.RunSeconds(c.runFor);
            source.TrySetException(Failure("broke in time"));
            world.RunFrame();
        }
        // Holds for the failing cases too: the failure shows in the log and the flag, not in the
        // returned task.
        EXPECT_TRUE(variant.IsCompletedSuccessfully());
        EXPECT_EQ(fresh.IsInitialized(), c.initialized);
        const auto errors = Errors();
        if (c.error == nullptr) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        }
        // Longer than the 3-second limit on its own, so a timer left running would fire here and
        // add an error.
        world.RunSeconds(3.5);  // no time-out may come after the end
        EXPECT_EQ(Errors().size(), errors.size());
    }
}

TEST_F(InitializeSystemAsyncTest, ALongerTimeOutOfASubclassIsHonoured) {
    service.throughTheVariant = true;
    service.timeout = TimeSpan::FromSeconds(10);
    service.start = [this] { return outside.Task(); };
    auto started = service.InitializeAsync();
    // 5 seconds lie beyond the default of 3 but within the 10 set here, so a task still pending
    // proves that the override is used.
    world.RunSeconds(5);
    EXPECT_FALSE(started.IsCompleted());
    outside.TrySetResult();
    world.RunFrame();
    EXPECT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_TRUE(Errors().empty());
}

class MonoService : public InitializeMonoSystemAsync {
  public:
    tasks::TaskCompletionSource<> outside;
    int starts = 0;
    bool IsInitialized() const override { return initialized_; }
    // Public here, unlike in Service, so the test can raise the flag through the component
    // pointer.
    void SetIsInitialized(bool value) override { initialized_ = value; }

  protected:
    tasks::Task<> InitializeInternalAsync() override {
        ++starts;
        return outside.Task();
    }

  private:
    bool initialized_ = false;
};

TEST_F(InitializeSystemAsyncTest, TheComponentBaseHasTheSameSingleStart) {
    auto* mono = engine::GameObject::Create("service")->AddComponent<MonoService>();
    IInitializeAsync& contract = *mono;
    auto first = contract.InitializeAsync();
    EXPECT_TRUE(first == contract.InitializeAsync());
    EXPECT_EQ(mono->starts, 1);
    // The work is still pending, so the completed answer below comes from the flag and no longer
    // from the stored task.
    mono->SetIsInitialized(true);
    EXPECT_TRUE(contract.InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(mono->starts, 1);
}

}  // namespace
}  // namespace pev
