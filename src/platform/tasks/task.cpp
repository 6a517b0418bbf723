/*
 * Settles tasks and sends their waiters on. The TrySet functions end up in Complete, which stores
 * the first outcome and takes the waiter list under the state's mutex, then runs the waiters with
 * the lock released. Each waiter then picks where it runs: its scheduler, its captured context,
 * the worker pool or the completing thread. AddContinuation checks the status under that same
 * mutex, so a waiter is either in the list that Complete takes or refused, and then its caller
 * carries on itself.
 */
#include "platform/tasks/task.h"

#include "platform/tasks/task_failures.h"
#include "platform/tasks/worker_pool.h"

namespace pev::tasks {

std::string_view ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::WaitingForActivation:
            return "WaitingForActivation";
        case TaskStatus::Running:
            return "Running";
        case TaskStatus::RanToCompletion:
            return "RanToCompletion";
        case TaskStatus::Canceled:
            return "Canceled";
        case TaskStatus::Faulted:
            return "Faulted";
    }
    return "Unknown";
}

namespace detail {
namespace {
// Per thread and on by default, so switching it off affects only the thread that calls
// SetInlineContinuationsAllowed.
thread_local bool t_inlineAllowed = true;
}  // namespace

void SetInlineContinuationsAllowed(bool allowed) {
    t_inlineAllowed = allowed;
}
bool InlineContinuationsAllowed() {
    return t_inlineAllowed;
}

TaskContinuation TaskContinuation::Resume(std::coroutine_handle<> handle,
                                          std::shared_ptr<SynchronizationContext> context) {
    TaskContinuation c;
    c.coroutine_ = CoroutineOwner(handle);
    c.context_ = std::move(context);
    return c;
}

TaskContinuation TaskContinuation::Callback(WorkItem callback,
                                            std::shared_ptr<TaskScheduler> scheduler,
                                            bool userCode) {
    TaskContinuation c;
    c.callback_ = std::move(callback);
    c.scheduler_ = std::move(scheduler);
    c.userCode_ = userCode;
    return c;
}

// The destination is moved out before *this goes into the work item. The local pointer stays
// usable for the call, and the moved waiter arrives without that destination and goes straight to
// RunHere.
void TaskContinuation::Run() {
    if (scheduler_) {
        auto scheduler = std::move(scheduler_);
        scheduler->QueueTask(WorkItem([c = std::move(*this)]() mutable { c.RunHere(); }));
        return;
    }
    if (context_ && context_.get() != SynchronizationContext::CurrentRaw()) {
        auto context = std::move(context_);
        // Refused only by a closed context: the work item, and the coroutine, are freed.
        context->Post(WorkItem([c = std::move(*this)]() mutable { c.RunHere(); }));
        return;
    }
    // Reached with no captured context. A plain library callback, such as the one Wait registers,
    // has userCode_ false and still runs on a thread that forbids inline continuations.
    if (!context_ && (coroutine_ || userCode_) && !InlineContinuationsAllowed()) {
        WorkerPool::Shared().Enqueue(WorkItem([c = std::move(*this)]() mutable { c.RunHere(); }));
        return;
    }
    RunHere();
}

void TaskContinuation::RunHere() {
    RunWaiter(coroutine_, callback_);
}

void TaskContinuation::Drop() {
    if (coroutine_ && context_ && context_.get() != SynchronizationContext::CurrentRaw()) {
        auto context = std::move(context_);
        // The lambda body is empty on purpose: the item only carries ownership, and the coroutine
        // is freed when the item is destroyed.
        context->Post(WorkItem([owner = std::move(coroutine_)] {}));
    }
    coroutine_.Reset();
    callback_ = WorkItem();
    context_.reset();
    scheduler_.reset();
}

TaskStateBase::~TaskStateBase() {
    // No lock is needed, since nobody else can hold the state by now. The aggregate is copied into
    // the published exception, so the report outlives this object.
    if (Status() == TaskStatus::Faulted && !observed_.load(std::memory_order_relaxed) && error_) {
        TaskFailures::PublishUnobserved(std::make_exception_ptr(*error_));
    }
}

bool TaskStateBase::TrySetCompleted() {
    return Complete(TaskStatus::RanToCompletion, [] {});
}

bool TaskStateBase::TrySetException(std::vector<std::exception_ptr> errors) {
    std::erase(errors, nullptr);
    if (errors.empty()) {
        errors.push_back(std::make_exception_ptr(
            InvalidOperationException("A task faulted without a failure.")));
    }
    return Complete(TaskStatus::Faulted,
                    [&] { error_ = std::make_shared<AggregateException>(std::move(errors)); });
}

bool TaskStateBase::TrySetCanceled(CancellationToken token, std::exception_ptr error) {
    return Complete(TaskStatus::Canceled, [&] {
        cancelToken_ = token;
        cancelError_ =
            error ? std::move(error) : std::make_exception_ptr(TaskCanceledException(token));
    });
}

bool TaskStateBase::TrySetFromException(std::exception_ptr error) {
    return CompleteFromException(
        error,
        [this](CancellationToken token, std::exception_ptr e) {
            return TrySetCanceled(std::move(token), std::move(e));
        },
        [this](std::exception_ptr e) { return TrySetException({std::move(e)}); });
}

void TaskStateBase::SetRunning() {
    auto expected = TaskStatus::WaitingForActivation;
    // The exchange succeeds only from WaitingForActivation, so a late call cannot turn a finished
    // task back to Running.
    status_.compare_exchange_strong(expected, TaskStatus::Running);
}

bool TaskStateBase::AddContinuation(TaskContinuation& continuation) {
    std::lock_guard lock(mutex_);
    if (IsCompleted()) return false;
    continuations_.push_back(std::move(continuation));
    return true;
}

void TaskStateBase::Abandon() {
    std::vector<TaskContinuation> waiting;
    {
        std::lock_guard lock(mutex_);
        if (IsCompleted()) return;
        waiting.swap(continuations_);
    }
    // Runs after the lock is released, because destroying a coroutine runs the destructors of its
    // locals, and those may use this task again.
    for (auto& c : waiting) c.Drop();
}

void TaskStateBase::ThrowIfNotRanToCompletion() {
    switch (Status()) {
        case TaskStatus::RanToCompletion:
            return;
        case TaskStatus::Faulted:
            MarkObserved();
            // Awaiting gets the inner failure with its own type, not the aggregate; Exception()
            // hands out the whole aggregate.
            std::rethrow_exception(error_->InnerException());
        case TaskStatus::Canceled:
            std::rethrow_exception(cancelError_);
        default:
            throw InvalidOperationException("The task has not completed yet.");
    }
}

std::shared_ptr<const AggregateException> TaskStateBase::Exception() {
    if (Status() != TaskStatus::Faulted) return nullptr;
    MarkObserved();
    return error_;
}

CancellationToken TaskStateBase::CanceledToken() const {
    return Status() == TaskStatus::Canceled ? cancelToken_ : CancellationToken();
}

}  // namespace detail
}  // namespace pev::tasks
