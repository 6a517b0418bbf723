/*
 * Holds the part of a frame task's state that does not depend on its result type: how it ends, who
 * waits for it and who hears of a failure. The TrySet methods all end in Complete, which stores
 * the outcome, sets the status and then runs the one waiter. That waiter reads the outcome through
 * ThrowIfNotSucceeded, which also marks it observed.
 */
#include "platform/tasks/frame_task.h"

#include "platform/tasks/synchronization_context.h"
#include "platform/tasks/task_failures.h"

namespace pev::tasks {

std::string_view ToString(FrameTaskStatus status) {
    switch (status) {
        case FrameTaskStatus::Pending:
            return "Pending";
        case FrameTaskStatus::Succeeded:
            return "Succeeded";
        case FrameTaskStatus::Faulted:
            return "Faulted";
        case FrameTaskStatus::Canceled:
            return "Canceled";
    }
    return "Unknown";
}

namespace detail {

void PostToMainOrRun(std::thread::id owner, WorkItem work) {
    auto main = SynchronizationContext::Main();
    // The main context is used only if the task belongs to its thread; otherwise the work runs
    // right here, after the error is logged.
    if (main && SynchronizationContext::MainThreadId() == owner) {
        // Refused only once the loop is gone; the completion is then dropped with its waiter.
        main->Post(std::move(work));
        return;
    }
    TaskFailures::LogError(
        "A frame task ended off the main thread with no main context to return to");
    work();
}

FrameTaskStateBase::~FrameTaskStateBase() {
    if (status_ == FrameTaskStatus::Faulted && !observed_ && error_)
        TaskFailures::PublishUnobserved(error_);
}

// The TrySet methods do not call this themselves, so callers must check the thread or hand the
// completion over first.
void FrameTaskStateBase::CheckThread() const {
    if (!OnOwnerThread()) {
        throw InvalidOperationException("A frame task may only be used on the main thread.");
    }
}

bool FrameTaskStateBase::TrySetException(std::exception_ptr error) {
    if (!error)
        error = std::make_exception_ptr(
            InvalidOperationException("A frame task faulted without a failure."));
    // The store runs only while the task is pending, so a late call returns false and leaves the
    // first outcome alone.
    return Complete(FrameTaskStatus::Faulted, [&] { error_ = std::move(error); });
}

bool FrameTaskStateBase::TrySetCanceled(CancellationToken token, std::exception_ptr error) {
    return Complete(FrameTaskStatus::Canceled, [&] {
        // A given exception is kept as it is, so the awaiter gets the original one rethrown.
        error_ =
            error ? std::move(error) : std::make_exception_ptr(OperationCanceledException(token));
    });
}

bool FrameTaskStateBase::TrySetFromException(std::exception_ptr error) {
    return CompleteFromException(
        error,
        [this](CancellationToken token, std::exception_ptr e) {
            return TrySetCanceled(std::move(token), std::move(e));
        },
        [this](std::exception_ptr e) { return TrySetException(std::move(e)); });
}

// Forget claims the task through this as well. One claim is the limit because TakeValue moves the
// result out.
void FrameTaskStateBase::MarkAwaited() {
    if (awaited_) throw InvalidOperationException("A frame task may be awaited only once.");
    awaited_ = true;
}

void FrameTaskStateBase::SetContinuation(std::coroutine_handle<> handle) {
    coroutine_ = CoroutineOwner(handle);
}

void FrameTaskStateBase::SetCallback(WorkItem callback) {
    callback_ = std::move(callback);
}

void FrameTaskStateBase::RunWaiter() {
    // Qualified because the member of the same name would hide the free function.
    detail::RunWaiter(coroutine_, callback_);
}

void FrameTaskStateBase::Abandon() {
    if (IsCompleted()) return;
    auto callback = std::move(callback_);
    if (coroutine_ && !OnOwnerThread()) {
        // Its locals belong to the main thread: free it there.
        PostToMainOrRun(thread_, WorkItem([owner = std::move(coroutine_)] {}));
    }
    coroutine_.Reset();
}

void FrameTaskStateBase::ThrowIfNotSucceeded() {
    switch (status_) {
        case FrameTaskStatus::Succeeded:
            return;
        case FrameTaskStatus::Faulted:
        case FrameTaskStatus::Canceled:
            // Set before the throw so that the destructor does not report a failure the awaiter
            // has already received.
            observed_ = true;
            std::rethrow_exception(error_);
        case FrameTaskStatus::Pending:
            break;
    }
    throw InvalidOperationException("The frame task has not completed yet.");
}

void ReportForgotten(FrameTaskStateBase& state) {
    // Marked first, so the destructor does not publish the same failure again.
    state.MarkObserved();
    if (state.Status() == FrameTaskStatus::Faulted) TaskFailures::PublishUnobserved(state.Error());
}

}  // namespace detail
}  // namespace pev::tasks
