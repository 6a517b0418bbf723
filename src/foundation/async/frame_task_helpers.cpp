/*
 * Turns a group of tasks into a list of outcomes in which one failure does not end the wait.
 * WrapTaskResult guards a single task: whatever it throws is caught, logged and stored in a
 * Result. Collect then gathers the guards' results. The token decides whether a guard awaits its
 * task at all and how a cancellation is worded in the log.
 */
#include "foundation/async/frame_task_helpers.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tasks/task_failures.h"

namespace pev {

namespace detail {

bool IsTimeOut(const std::exception_ptr& failure, const tasks::CancellationToken& token) {
    bool canceled = false;
    try {
        // An exception_ptr does not reveal its type, so it is rethrown and sorted by the handlers,
        // which let nothing escape.
        std::rethrow_exception(failure);
    } catch (const tasks::OperationCanceledException&) {
        canceled = true;
    } catch (...) {
    }
    // A task cancelled on its own while the token is still live counts as a caught failure.
    return canceled && token.IsCancellationRequested();
}

void LogSettledFailure(const std::exception_ptr& failure, const tasks::CancellationToken& token) {
    const char* text = IsTimeOut(failure, token) ? FrameTaskHelpers::kTimedOut
                                                 : FrameTaskHelpers::kCaughtException;
    engine::Debug::LogError(Format(text, tasks::ExceptionToString(failure)));
}

}  // namespace detail

tasks::FrameTask<FrameTaskHelpers::Result> FrameTaskHelpers::WrapTaskResult(
    tasks::FrameTask<> task, tasks::CancellationToken token) {
    std::exception_ptr failure;
    try {
        // A token cancelled already: the task is not awaited and runs on unobserved.
        token.ThrowIfCancellationRequested();
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) detail::LogSettledFailure(failure, token);
    co_return Result(failure);
}

tasks::FrameTask<std::vector<FrameTaskHelpers::Result>> FrameTaskHelpers::Collect(
    std::vector<tasks::FrameTask<Result>> guards) {
    std::vector<Result> results;
    results.reserve(guards.size());
    // Awaiting by index keeps entry i the outcome of guard i, even when a later guard ends first.
    for (std::size_t i = 0; i < guards.size(); ++i) {
        auto guard = std::move(guards[i]);
        Result result = co_await std::move(guard);
        results.push_back(std::move(result));
    }
    co_return results;
}

}  // namespace pev
